#include "DuplicateGrouping.h"

#include "DuplicateSizeRange.h"

#include "rtl/InSteps.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>

namespace {

void Join(DuplicateRun& run, DuplicateBlocks blocks, std::size_t first, std::size_t later,
          bool opensBlock)
{
    if (opensBlock) {
        ++blocks.count;
    }
    blocks.numbers[later] = blocks.count;
    run.Join(first, later, blocks.count, opensBlock);
}

// The files still free to join a block, ordered by size: each leaves once it has had its pass
// or has joined a block, so what remains at a pass are exactly its later files in no block.
class FreeFilesBySize {
  public:
    // Built in steps of a few hundred files, with serve called between them: for hundreds of
    // thousands of files the arrays and their sort take longer than a window may wait.
    FreeFilesBySize(const std::vector<std::int64_t>& sizes, const std::function<void()>& serve)
        : sizes_(sizes)
    {
        const std::size_t files = sizes.size();
        const auto serveEvery = [&serve](std::size_t done) {
            if (done % StepFiles == 0) {
                serve();
            }
        };
        // Sorted as (size, file) pairs side by side: equal sizes keep list order, and the sort
        // reads no other array.
        std::vector<std::pair<std::int64_t, std::size_t>> pairs;
        pairs.reserve(files);
        for (std::size_t file = 0; file < files; ++file) {
            pairs.emplace_back(sizes[file], file);
            serveEvery(file + 1);
        }
        const std::vector<std::pair<std::int64_t, std::size_t>> order =
            SortedInSteps(pairs, std::less<>(), serve);
        bySize_.reserve(files);
        nextFree_.reserve(files + 1);
        for (std::size_t place = 0; place < files; ++place) {
            bySize_.push_back(order[place].second);
            nextFree_.push_back(place);
            serveEvery(place + 1);
        }
        nextFree_.push_back(files);
        AssignInSteps(placeOf_, files, std::size_t{0}, serve);
        for (std::size_t place = 0; place < files; ++place) {
            placeOf_[bySize_[place]] = place;
            serveEvery(place + 1);
        }
    }

    void Take(std::size_t file) { nextFree_[placeOf_[file]] = placeOf_[file] + 1; }

    // The free files whose size lies in the range, in list order.
    std::vector<std::size_t> InRange(const DuplicateSizeRange& range)
    {
        std::vector<std::size_t> files;
        const auto lowest = std::lower_bound(
            bySize_.begin(), bySize_.end(), range.lo,
            [&](std::size_t file, std::int64_t size) { return sizes_[file] < size; });
        for (std::size_t place = FreeFrom(static_cast<std::size_t>(lowest - bySize_.begin()));
             place < bySize_.size() && sizes_[bySize_[place]] <= range.hi;
             place = FreeFrom(place + 1)) {
            files.push_back(bySize_[place]);
        }
        std::sort(files.begin(), files.end());
        return files;
    }

  private:
    // The first place at or after place that holds a free file; the way there is shortened
    // for the next search.
    std::size_t FreeFrom(std::size_t place)
    {
        std::size_t free = place;
        while (nextFree_[free] != free) {
            free = nextFree_[free];
        }
        while (nextFree_[place] != free) {
            place = std::exchange(nextFree_[place], free);
        }
        return free;
    }

    // How many files a step of the building handles.
    static constexpr std::size_t StepFiles = InStepsDetail::ElementsPerStep;

    const std::vector<std::int64_t>& sizes_;
    std::vector<std::size_t> bySize_;
    std::vector<std::size_t> placeOf_;
    std::vector<std::size_t> nextFree_;
};

} // namespace

bool GroupPairwise(std::size_t files, PairTest& test, DuplicateRun& run, DuplicateBlocks blocks)
{
    const bool settlesAhead = run.PumpsByTime();
    const bool checksEachLaterFile = test.ChecksAt() == DuplicateChecks::AfterEachLaterFile;
    for (std::size_t first = 0; first < files; ++first) {
        run.PassBegins(first);
        if (blocks.numbers[first] != 0) {
            continue;
        }
        bool blockOpen = false;
        if (test.PrepareFirstFile(first)) {
            for (std::size_t later = first + 1; later < files; ++later) {
                if (settlesAhead) {
                    const std::size_t unsettled = test.FirstUnsettled(first, later);
                    if (unsettled > later && checksEachLaterFile && run.StopAsked()) {
                        return run.EndsAtCheck(DuplicateChecks::AfterEachLaterFile);
                    }
                    later = unsettled;
                    if (later == files) {
                        break;
                    }
                }
                run.Pump(first, later);
                const bool laterFree = blocks.numbers[later] == 0;
                PairTest::Comparison comparison = PairTest::Comparison::Differ;
                if (laterFree || test.ComparesFilesInBlocks()) {
                    comparison = test.Compare(first, later);
                }
                if (comparison == PairTest::Comparison::EndPass) {
                    break;
                }
                if (comparison == PairTest::Comparison::Match && laterFree) {
                    Join(run, blocks, first, later, !blockOpen);
                    blockOpen = true;
                }
                if (checksEachLaterFile && run.EndsAtCheck(DuplicateChecks::AfterEachLaterFile)) {
                    return true;
                }
            }
        }
        if (!checksEachLaterFile && run.EndsAtCheck(DuplicateChecks::AfterEachPass)) {
            return true;
        }
    }
    return false;
}

bool GroupByEqualKeys(std::size_t files, const DuplicateKeyOf& keyOf, DuplicateRun& run,
                      DuplicateBlocks blocks)
{
    // The keys read so far, in list order, each with its file's link below. Both grow as the
    // keys are read: arrays for the whole list at once would be fresh memory touched in one
    // step far longer than a pump. File and key numbers are held in 32 bits, as the list's own
    // row numbers are, which halves the fresh memory of these lists.
    constexpr std::uint32_t NoKey = UINT32_MAX;
    const auto fileNumber = [](std::size_t file) { return static_cast<std::uint32_t>(file); };
    std::deque<std::uint32_t> keys;
    std::deque<std::uint32_t> nextOfKey;
    const auto readKey = [&](std::size_t file) {
        keys.push_back(keyOf(file).value_or(NoKey));
        nextOfKey.push_back(fileNumber(files));
    };
    // A file without a key ends every pass that meets it, so no file before it joins a file
    // after it: the list falls into stretches between such files, each grouped on its own.
    // Within the current stretch each file links to the next file of its key, so a class is
    // followed from its first file; the last file of each key met in the stretch takes the next
    // link (an entry left from an earlier stretch lies before the stretch's start).
    std::deque<std::uint32_t> lastOfKey;
    std::size_t stretchStart = 0;
    std::size_t stretchEnd = 0;
    const auto link = [&](std::size_t file) {
        const std::uint32_t key = keys[file];
        if (key >= lastOfKey.size()) {
            lastOfKey.resize(std::size_t{key} + 1, fileNumber(files));
        }
        std::uint32_t& last = lastOfKey[key];
        if (last < files && last >= stretchStart) {
            nextOfKey[last] = fileNumber(file);
        }
        last = fileNumber(file);
    };
    for (std::size_t first = 0; first < files; ++first) {
        run.PassBegins(first);
        if (blocks.numbers[first] != 0) {
            continue;
        }
        if (first == keys.size()) {
            readKey(first);
        }
        if (keys[first] != NoKey) {
            if (first + 1 < files) {
                run.Pump(first, first + 1);
            }
            if (first >= stretchEnd) {
                // The first pass of a stretch meets every later file up to the next one without
                // a key, so it reads their keys, as its comparisons would.
                stretchStart = first;
                link(first);
                std::size_t later = first + 1;
                for (; later < files; ++later) {
                    if (later > first + 1) {
                        run.Pump(first, later);
                    }
                    readKey(later);
                    if (keys[later] == NoKey) {
                        break;
                    }
                    link(later);
                }
                stretchEnd = later;
            }
            // Equal keys make a whole class: a free first file is the first of its key in the
            // stretch, and every later file of that key is still free.
            bool opensBlock = true;
            for (std::size_t later = nextOfKey[first]; later < files; later = nextOfKey[later]) {
                if (later != first + 1) {
                    run.Pump(first, later);
                }
                Join(run, blocks, first, later, opensBlock);
                opensBlock = false;
            }
        }
        if (run.EndsAtCheck(DuplicateChecks::AfterEachPass)) {
            return true;
        }
    }
    return false;
}

bool GroupBySizeRange(const std::vector<std::int64_t>& sizes, DuplicateRun& run,
                      DuplicateBlocks blocks)
{
    const std::size_t files = sizes.size();
    FreeFilesBySize freeFiles(sizes, [&run] { run.Serve(); });
    for (std::size_t first = 0; first < files; ++first) {
        run.PassBegins(first);
        if (blocks.numbers[first] != 0) {
            continue;
        }
        freeFiles.Take(first);
        if (first + 1 == files) {
            continue;
        }
        const std::vector<std::size_t> joining = freeFiles.InRange(SizeRangeAround(sizes[first]));
        const bool nextJoins = !joining.empty() && joining.front() == first + 1;
        run.Pump(first, first + 1);
        if (run.StopAsked()) {
            // The comparison with the next file still comes before the check.
            if (nextJoins) {
                Join(run, blocks, first, first + 1, true);
            }
            return run.EndsAtCheck(DuplicateChecks::AfterEachLaterFile);
        }
        for (std::size_t k = 0; k < joining.size(); ++k) {
            if (joining[k] != first + 1) {
                run.Pump(first, joining[k]);
            }
            freeFiles.Take(joining[k]);
            Join(run, blocks, first, joining[k], k == 0);
            if (run.StopAsked()) {
                return run.EndsAtCheck(DuplicateChecks::AfterEachLaterFile);
            }
        }
    }
    return false;
}
