#pragma once

#include "DuplicateGrouping.h"

#include <QDate>
#include <QString>

#include <cstddef>
#include <optional>

// One way of telling duplicates, as the window's duplicate search runs it: the type groups the
// collected files through one of the groupings, and says what the rows and the progress show.
// Files are known by their index in FoundPaths.
class DuplicateType {
  public:
    virtual ~DuplicateType() = default;

    // Runs the passes; true when a check of the run has ended it.
    virtual bool Group(DuplicateRun& run, DuplicateBlocks blocks) = 0;
    // Shows the progress of the pass of the first file; called for every first file, also for
    // one that has already joined a block.
    virtual void ShowPassProgress(std::size_t first) = 0;
    // The "Similarity:" text of the rows that the latest match adds.
    virtual QString SimilarityText() const = 0;
    // The day of the last write that dates the row of a file, when the type has read it;
    // otherwise the row shows the day the walk read.
    virtual std::optional<QDate> RowDay(std::size_t) const { return std::nullopt; }
    // Called once before the run ends, however it ends, while the work lists and the thumbnail
    // store still hold the run's files.
    virtual void BeforeRunEnds() {}
};
