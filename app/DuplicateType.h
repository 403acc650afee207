#pragma once

#include <QDate>
#include <QString>

#include <cstddef>
#include <optional>

// One way of telling duplicates, as the greedy grouping of the duplicate search uses it: the
// grouping owns the passes, the block numbers, the rows and the ends of the run; the type
// says how two files compare and when the run looks at "Break" and a close request. Files are
// known by their index in FoundPaths.
class DuplicateType {
  public:
    enum class Comparison { Match, Differ, EndPass };
    enum class Checks { AfterEachPass, AfterEachLaterFile };

    virtual ~DuplicateType() = default;

    // Shows the progress of the pass of the first file; called for every first file, also for
    // one that has already joined a block.
    virtual void ShowPassProgress(std::size_t first) = 0;
    // Readies the first file of a pass that may open a block. False ends the pass at once.
    virtual bool PrepareFirstFile(std::size_t first) = 0;
    // Whether a later file that already sits in a block is still compared. A comparison that
    // can fail (a file gone since the walk) then ends the pass even for such a file.
    virtual bool ComparesFilesInBlocks() const = 0;
    virtual Comparison Compare(std::size_t first, std::size_t later) = 0;
    // The "Similarity:" text of the rows that the latest match adds.
    virtual QString SimilarityText() const = 0;
    // The day of the last write that dates the rows of the latest match, when the comparison
    // has just read it; otherwise each row reads its file's day itself.
    virtual std::optional<QDate> MatchLastWriteDay() const { return std::nullopt; }
    virtual Checks ChecksAt() const = 0;
    // Called once before the run ends, however it ends, while the work lists and the thumbnail
    // store still hold the run's files.
    virtual void BeforeRunEnds() {}
};
