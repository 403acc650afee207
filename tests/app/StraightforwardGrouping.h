#pragma once

// The straightforward grouping of the duplicate search, as the oracle of its fast forms: the
// pairwise tests written as their definitions read, and a run that records what a grouping did
// and asks for a stop at one of its pumps.

#include "DuplicateGrouping.h"
#include "DuplicateSizeRange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

using Position = std::pair<std::size_t, std::size_t>;

// What a run did: its rows (file, block) in order, its blocks, and how it ended.
struct Outcome {
    std::vector<std::pair<std::size_t, int>> rows;
    std::vector<int> numbers;
    int count = 0;
    bool endedByCheck = false;
    std::optional<DuplicateChecks> endingCheck;
    bool operator==(const Outcome&) const = default;
};

// A run that records its pumps and asks for a stop at one of them: the pump with the given
// number, or the first pump at the given position.
class RecordingRun : public DuplicateRun {
  public:
    std::optional<std::size_t> stopAtPump;
    std::optional<Position> stopAtPosition;
    // A run that pumps by time lets a grouping settle comparisons without pumps.
    bool byTime = false;
    std::vector<Position> pumps;
    std::size_t servesBeforeFirstPump = 0;
    Outcome outcome;

    // A stop asked between pumps, as the window does when it is served during a wait.
    void AskStop() { stopped_ = true; }

    void PassBegins(std::size_t) override {}
    void Pump(std::size_t first, std::size_t later) override
    {
        EXPECT_LT(first, later);
        if ((stopAtPump && pumps.size() == *stopAtPump) ||
            (stopAtPosition && *stopAtPosition == Position{first, later})) {
            stopped_ = true;
        }
        pumps.emplace_back(first, later);
    }
    void Serve() override
    {
        if (pumps.empty()) {
            ++servesBeforeFirstPump;
        }
    }
    bool StopAsked() const override { return stopped_; }
    bool PumpsByTime() const override { return byTime; }
    void Join(std::size_t first, std::size_t later, int block, bool opensBlock) override
    {
        if (opensBlock) {
            outcome.rows.emplace_back(first, block);
        }
        outcome.rows.emplace_back(later, block);
    }
    bool EndsAtCheck(DuplicateChecks checks) override
    {
        if (stopped_) {
            outcome.endingCheck = checks;
        }
        return stopped_;
    }

  private:
    bool stopped_ = false;
};

// The straightforward tests, written as their definitions read: keys compared at each
// comparison (a file without one ends the pass), sizes in the first file's range.
class KeyPairs : public PairTest {
  public:
    explicit KeyPairs(const std::vector<std::optional<std::uint32_t>>& keys) : keys_(keys) {}
    bool PrepareFirstFile(std::size_t first) override { return keys_[first].has_value(); }
    bool ComparesFilesInBlocks() const override { return true; }
    Comparison Compare(std::size_t first, std::size_t later) override
    {
        if (!keys_[later]) {
            return Comparison::EndPass;
        }
        return keys_[later] == keys_[first] ? Comparison::Match : Comparison::Differ;
    }
    DuplicateChecks ChecksAt() const override { return DuplicateChecks::AfterEachPass; }

  private:
    const std::vector<std::optional<std::uint32_t>>& keys_;
};

class SizePairs : public PairTest {
  public:
    explicit SizePairs(const std::vector<std::int64_t>& sizes) : sizes_(sizes) {}
    bool PrepareFirstFile(std::size_t first) override
    {
        range_ = SizeRangeAround(sizes_[first]);
        return true;
    }
    bool ComparesFilesInBlocks() const override { return true; }
    Comparison Compare(std::size_t, std::size_t later) override
    {
        return range_.Contains(sizes_[later]) ? Comparison::Match : Comparison::Differ;
    }
    DuplicateChecks ChecksAt() const override { return DuplicateChecks::AfterEachLaterFile; }

  private:
    const std::vector<std::int64_t>& sizes_;
    DuplicateSizeRange range_;
};

// Runs a grouping over that many files from no block at all.
template <class Group> Outcome RunGrouping(std::size_t files, RecordingRun& run, const Group& group)
{
    run.outcome.numbers.assign(files, 0);
    run.outcome.endedByCheck = group(run, DuplicateBlocks{run.outcome.numbers, run.outcome.count});
    return run.outcome;
}
