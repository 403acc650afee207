// The fast groupings against the straightforward one, which compares every first file with
// every later file: on random lists, with a stop asked at every pump of the fast run.
//
// The same stop: each pump of a fast run stands where the straightforward run pumps before
// comparing the same first file with the same later file. A stop asked at a fast pump must end
// the fast run with the blocks, rows and ending check that the straightforward run gives when
// the same stop is asked at its pump of that comparison.
#include "StraightforwardGrouping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

// Runs the fast grouping unstopped and then stopped at each of its pumps, and the
// straightforward one stopped at the same comparison; both must agree every time.
template <class Fast, class Straightforward>
void ExpectSameAtEveryStop(std::size_t files, const Fast& fast,
                           const Straightforward& straightforward)
{
    RecordingRun unstopped;
    RecordingRun plain;
    ASSERT_EQ(RunGrouping(files, unstopped, fast), RunGrouping(files, plain, straightforward));
    const std::vector<Position> fastPumps = unstopped.pumps;
    for (std::size_t pump = 0; pump < fastPumps.size(); ++pump) {
        SCOPED_TRACE(testing::Message()
                     << "stop at fast pump " << pump << " (" << fastPumps[pump].first << ", "
                     << fastPumps[pump].second << ")");
        RecordingRun fastStopped;
        fastStopped.stopAtPump = pump;
        RecordingRun straightStopped;
        straightStopped.stopAtPosition = fastPumps[pump];
        const Outcome fastOutcome = RunGrouping(files, fastStopped, fast);
        const Outcome straightOutcome = RunGrouping(files, straightStopped, straightforward);
        ASSERT_TRUE(fastOutcome.endingCheck.has_value());
        ASSERT_EQ(fastOutcome, straightOutcome);
    }
}

} // namespace

TEST(DuplicateGrouping, EqualKeysGiveTheStraightforwardBlocksAtEveryStop)
{
    std::mt19937 random(18);
    for (int round = 0; round < 300; ++round) {
        const std::size_t files = random() % 24;
        const auto distinctKeys = 1 + random() % 6;
        const auto unreadableInTen = round % 3 == 0 ? 0 : random() % 3;
        std::vector<std::optional<std::uint32_t>> keys(files);
        for (auto& key : keys) {
            if (random() % 10 >= unreadableInTen) {
                key = static_cast<std::uint32_t>(random() % distinctKeys);
            }
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<std::size_t> asked;
        const auto fast = [&](DuplicateRun& run, DuplicateBlocks blocks) {
            asked.clear();
            return GroupByEqualKeys(
                files,
                [&](std::size_t file) {
                    asked.push_back(file);
                    return keys[file];
                },
                run, blocks);
        };
        const auto straightforward = [&](DuplicateRun& run, DuplicateBlocks blocks) {
            KeyPairs pairs(keys);
            return GroupPairwise(files, pairs, run, blocks);
        };
        ExpectSameAtEveryStop(files, fast, straightforward);

        // Each key is read once, in list order.
        RecordingRun unstopped;
        RunGrouping(files, unstopped, fast);
        for (std::size_t k = 0; k < asked.size(); ++k) {
            ASSERT_EQ(asked[k], k);
        }
    }
}

TEST(DuplicateGrouping, SizeRangesGiveTheStraightforwardBlocksAtEveryStop)
{
    // Sizes on both sides of the one-per-cent borders: empty files, sizes under 51 bytes (which
    // match only themselves), and ranges that chain.
    const std::int64_t sizes[] = {0,    1,    49,   50,   51,   52,   53,  98,  99,
                                  100,  101,  102,  148,  150,  152,  153, 990, 1000,
                                  1010, 1011, 1020, 1040, 1050, 1060, 1061};
    std::mt19937 random(108);
    for (int round = 0; round < 300; ++round) {
        const std::size_t files = random() % 24;
        const std::size_t choices = 1 + random() % std::size(sizes);
        const std::size_t offset = random() % (std::size(sizes) - choices + 1);
        std::vector<std::int64_t> fileSizes(files);
        for (std::int64_t& size : fileSizes) {
            size = sizes[offset + random() % choices];
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        const auto fast = [&](DuplicateRun& run, DuplicateBlocks blocks) {
            return GroupBySizeRange(fileSizes, run, blocks);
        };
        const auto straightforward = [&](DuplicateRun& run, DuplicateBlocks blocks) {
            SizePairs pairs(fileSizes);
            return GroupPairwise(files, pairs, run, blocks);
        };
        ExpectSameAtEveryStop(files, fast, straightforward);
    }
}

TEST(DuplicateGrouping, SizeRangesOfThousandsOfFilesGiveTheStraightforwardBlocksServingBeforehand)
{
    // Enough files for the preparation to take many steps, with many equal sizes whose files
    // must keep list order.
    constexpr std::size_t Files = 3000;
    std::mt19937 random(3000);
    std::vector<std::int64_t> fileSizes(Files);
    for (std::int64_t& size : fileSizes) {
        size = static_cast<std::int64_t>(random() % 400) * 7;
    }
    RecordingRun fastRun;
    const Outcome fast =
        RunGrouping(Files, fastRun, [&](DuplicateRun& run, DuplicateBlocks blocks) {
            return GroupBySizeRange(fileSizes, run, blocks);
        });
    RecordingRun plainRun;
    const Outcome plain =
        RunGrouping(Files, plainRun, [&](DuplicateRun& run, DuplicateBlocks blocks) {
            SizePairs pairs(fileSizes);
            return GroupPairwise(Files, pairs, run, blocks);
        });
    EXPECT_EQ(fast, plain);
    EXPECT_GT(fastRun.servesBeforeFirstPump, Files / 256);
}

namespace {

// Pairs that match as a table says, compared only while the later file is in no block, with
// the checks after each later file, as the image searches do. In a run that pumps by time it
// settles up to settleLength later files at a time, stopping before a free file that matches,
// and asks the run to stop during its settle call number stopInSettle.
class TablePairs : public PairTest {
  public:
    // One settle call: the pass's first file, the later file it began at, where it stopped.
    struct Settle {
        std::size_t first;
        std::size_t later;
        std::size_t unsettled;
    };

    TablePairs(const std::vector<std::vector<bool>>& matches, RecordingRun& run,
               std::size_t settleLength)
        : matches_(matches), run_(run), settleLength_(settleLength)
    {
    }

    std::optional<std::size_t> stopInSettle;
    std::vector<Settle> settles;

    bool PrepareFirstFile(std::size_t) override { return true; }
    bool ComparesFilesInBlocks() const override { return false; }
    Comparison Compare(std::size_t first, std::size_t later) override
    {
        return matches_[first][later] ? Comparison::Match : Comparison::Differ;
    }
    DuplicateChecks ChecksAt() const override { return DuplicateChecks::AfterEachLaterFile; }
    std::size_t FirstUnsettled(std::size_t first, std::size_t later) override
    {
        if (stopInSettle == settles.size()) {
            run_.AskStop();
        }
        std::size_t unsettled = later;
        while (unsettled < matches_.size() && unsettled < later + settleLength_ &&
               (run_.outcome.numbers[unsettled] != 0 || !matches_[first][unsettled])) {
            ++unsettled;
        }
        settles.push_back({first, later, unsettled});
        return unsettled;
    }

  private:
    const std::vector<std::vector<bool>>& matches_;
    RecordingRun& run_;
    std::size_t settleLength_;
};

} // namespace

TEST(DuplicateGrouping, SettlingDifferencesAheadGivesTheStraightforwardBlocksAtEveryStop)
{
    std::mt19937 random(22);
    for (int round = 0; round < 200; ++round) {
        const std::size_t files = random() % 20;
        const auto matchesInTen = 1 + random() % 4;
        std::vector<std::vector<bool>> matches(files, std::vector<bool>(files));
        for (auto& row : matches) {
            for (std::size_t later = 0; later < files; ++later) {
                row[later] = random() % 10 < matchesInTen;
            }
        }
        const std::size_t settleLength = 1 + random() % 6;
        SCOPED_TRACE(testing::Message() << "round " << round << ", settling " << settleLength);
        // The run of the straightforward form pumps at every comparison, so nothing is settled.
        const auto group = [&](std::optional<std::size_t> stopInSettle,
                               std::vector<TablePairs::Settle>* settles) {
            return [&, stopInSettle, settles](DuplicateRun& run, DuplicateBlocks blocks) {
                TablePairs pairs(matches, static_cast<RecordingRun&>(run), settleLength);
                pairs.stopInSettle = stopInSettle;
                const bool ended = GroupPairwise(files, pairs, run, blocks);
                if (settles != nullptr) {
                    *settles = pairs.settles;
                }
                return ended;
            };
        };
        const auto byTime = [&](const auto& grouping) {
            return [&grouping](DuplicateRun& run, DuplicateBlocks blocks) {
                static_cast<RecordingRun&>(run).byTime = true;
                return grouping(run, blocks);
            };
        };
        const auto straightforward = group(std::nullopt, nullptr);

        // Stopped at each of its own pumps.
        std::vector<TablePairs::Settle> settles;
        const auto settling = group(std::nullopt, &settles);
        ExpectSameAtEveryStop(files, byTime(settling), straightforward);

        // Stopped while it settles: as if at the pump before the last file it went past, or
        // at the pump of the file it stopped at when it went past none.
        RecordingRun unstopped;
        RunGrouping(files, unstopped, byTime(settling));
        const std::vector<TablePairs::Settle> calls = settles;
        for (std::size_t call = 0; call < calls.size(); ++call) {
            const TablePairs::Settle settle = calls[call];
            SCOPED_TRACE(testing::Message() << "stop in settle call " << call << " of pass "
                                            << settle.first << " from " << settle.later);
            RecordingRun fastStopped;
            const Outcome fastOutcome =
                RunGrouping(files, fastStopped, byTime(group(call, nullptr)));
            RecordingRun straightStopped;
            straightStopped.stopAtPosition =
                Position{settle.first,
                         settle.unsettled > settle.later ? settle.unsettled - 1 : settle.later};
            ASSERT_TRUE(fastOutcome.endingCheck.has_value());
            ASSERT_EQ(fastOutcome, RunGrouping(files, straightStopped, straightforward));
        }
    }
}
