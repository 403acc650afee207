#pragma once

// The greedy grouping of the duplicate search, apart from the window it runs in. In one pass
// per file, in list order, a file still in no block (the first file) takes every later file
// still in no block that matches it; the first match opens a new block, numbered from 1 in the
// order blocks are made. Files are known by their index in the list of collected files.
//
// The straightforward form compares the first file with each later file in turn and hands
// pending messages over before each comparison. The fast forms give the same blocks with far
// fewer comparisons: each pump of theirs stands where one of the straightforward run's pumps
// stands (the comparison of the same first file with the same later file), and a stop asked at
// it ends the run exactly where the straightforward run, stopped at that pump, ends.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// When a run looks at "Break" and a close request: after the pass of each first file that was
// in no block, or after each comparison with a later file.
enum class DuplicateChecks { AfterEachPass, AfterEachLaterFile };

// What the grouping asks of the search it runs in.
class DuplicateRun {
  public:
    virtual ~DuplicateRun() = default;

    // The pass of the first file begins; called for every file, also one already in a block.
    virtual void PassBegins(std::size_t first) = 0;
    // Hands pending messages over where the comparison of first with later comes.
    virtual void Pump(std::size_t first, std::size_t later) = 0;
    // Keeps the window answering during a grouping's own preparation, which the
    // straightforward run does not have; no comparison stands there, so it is no pump.
    virtual void Serve() = 0;
    // True once "Break" or a close request has come.
    virtual bool StopAsked() const = 0;
    // Whether the run pumps by time, so that a grouping may leave out the pumps of comparisons
    // it settles in one go; otherwise it pumps before every comparison, as a test acting at
    // exact pumps needs.
    virtual bool PumpsByTime() const = 0;
    // later joins block number block; opensBlock for the first match of a pass, whose first
    // file's row then comes before later's.
    virtual void Join(std::size_t first, std::size_t later, int block, bool opensBlock) = 0;
    // The run's check of "Break" and a close request; true when it has ended the run.
    virtual bool EndsAtCheck(DuplicateChecks checks) = 0;
};

// The blocks of one run: per file 0 while it is in no block, else its block's number (a block's
// first file keeps 0), and the number of blocks made.
struct DuplicateBlocks {
    std::vector<int>& numbers;
    int& count;
};

// The straightforward form: the type's test of a first file with a later one.
class PairTest {
  public:
    enum class Comparison { Match, Differ, EndPass };

    virtual ~PairTest() = default;
    // Readies the first file of a pass that may open a block. False ends the pass at once.
    virtual bool PrepareFirstFile(std::size_t first) = 0;
    // Whether a later file that already sits in a block is still compared (a comparison that
    // can fail then ends the pass even for such a file).
    virtual bool ComparesFilesInBlocks() const = 0;
    virtual Comparison Compare(std::size_t first, std::size_t later) = 0;
    virtual DuplicateChecks ChecksAt() const = 0;
    // For a run that pumps by time: the first later file, at or after later, that the test has
    // not settled in one go as a file whose comparison with first gives Differ (or that is not
    // compared, sitting in a block); files when it has settled all. Settling may serve the
    // window, so a stop may be asked meanwhile. By default nothing is settled.
    virtual std::size_t FirstUnsettled(std::size_t /*first*/, std::size_t later) { return later; }
};

// Each of the three returns true when a check of the run has ended it, false after the last
// pass.
//
// In a run that pumps by time the straightforward form goes past the later files that the test
// settles in one go, with no pump and no check between them; a stop asked while they were
// settled ends the run as one asked at the pump before the last of them.
bool GroupPairwise(std::size_t files, PairTest& test, DuplicateRun& run, DuplicateBlocks blocks);

// Files match when their keys are equal; a file without a key (one that cannot be read) ends
// every pass that meets it, its own included. Keys are small numbers, such as KeyNumbers gives;
// files and keys are fewer than 2^32 - 1 each, as the rows of a list are. Each key is asked for
// once, in list order, at the point where the straightforward run first compares that file. Checks
// after each pass.
using DuplicateKeyOf = std::function<std::optional<std::uint32_t>(std::size_t file)>;
bool GroupByEqualKeys(std::size_t files, const DuplicateKeyOf& keyOf, DuplicateRun& run,
                      DuplicateBlocks blocks);

// Files match when the later file's size lies in the first file's one-per-cent range. Checks
// after each comparison with a later file.
bool GroupBySizeRange(const std::vector<std::int64_t>& sizes, DuplicateRun& run,
                      DuplicateBlocks blocks);
