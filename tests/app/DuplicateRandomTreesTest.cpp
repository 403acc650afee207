// The window's duplicate searches against the straightforward grouping on random trees: names
// that differ in case and extension under both options, sizes on both sides of the one-per-cent
// borders, days on both sides of midnight, a file removed after the walk before the run reaches
// it, and "Break" at pumps all through the grouping.
//
// A "Break" at the window's pump k stops the run where the fast grouping, given the same files,
// makes its pump k; the rows, blocks and status must be those of the straightforward run stopped
// at its pump before the same comparison.
#include "DuplicateSearchFixture.h"
#include "StraightforwardGrouping.h"

#include "DuplicateNameKey.h"

#include "application/Application.h"
#include "rtl/FileTimes.h"

#include <QTest>

#include <filesystem>
#include <map>
#include <random>
#include <set>

using namespace MainUnit;

namespace {

struct SearchCase {
    int type;
    bool caseSensitive;
    bool withExtension;
};

// Numbers each distinct key in the order met; files without one keep nothing.
template <class Key>
std::vector<std::optional<std::uint32_t>> Numbered(const std::vector<std::optional<Key>>& keys)
{
    std::map<Key, std::uint32_t> numbers;
    std::vector<std::optional<std::uint32_t>> numbered;
    for (const std::optional<Key>& key : keys) {
        numbered.push_back(
            key ? std::optional(
                      numbers.try_emplace(*key, static_cast<std::uint32_t>(numbers.size()))
                          .first->second)
                : std::nullopt);
    }
    return numbered;
}

} // namespace

class DuplicateRandomTreesTest : public DuplicateSearchTest {
  protected:
    // The files as the straightforward run sees them after the walk: keys by name or by day,
    // read now (the removed file has no day), or sizes.
    struct Inputs {
        std::vector<std::optional<std::uint32_t>> keys;
        std::vector<std::int64_t> sizes;
    };

    Inputs Read(const SearchCase& c)
    {
        Inputs inputs;
        inputs.sizes = *FoundSizes;
        if (c.type == ByName) {
            std::vector<std::optional<std::string>> names;
            for (const std::string& path : *FoundPaths) {
                names.emplace_back(DuplicateNameKey(path, c.caseSensitive, c.withExtension));
            }
            inputs.keys = Numbered(names);
        } else if (c.type == ByDate) {
            std::vector<std::optional<std::u16string>> days;
            for (const std::string& path : *FoundPaths) {
                const std::optional<QDate> day = FileLastWriteDay(path);
                days.push_back(day ? std::optional(ShortDateText(*day).toStdU16String())
                                   : std::nullopt);
            }
            inputs.keys = Numbered(days);
        }
        return inputs;
    }

    Outcome Straightforward(const SearchCase& c, const Inputs& inputs, RecordingRun& run)
    {
        KeyPairs keyPairs(inputs.keys);
        SizePairs sizePairs(inputs.sizes);
        PairTest& pairs = c.type == BySize ? static_cast<PairTest&>(sizePairs) : keyPairs;
        return RunGrouping(inputs.sizes.size(), run, [&](DuplicateRun& r, DuplicateBlocks b) {
            return GroupPairwise(inputs.sizes.size(), pairs, r, b);
        });
    }

    std::vector<Position> FastPumps(const SearchCase& c, const Inputs& inputs)
    {
        RecordingRun run;
        RunGrouping(inputs.sizes.size(), run, [&](DuplicateRun& r, DuplicateBlocks b) {
            if (c.type == BySize) {
                return GroupBySizeRange(inputs.sizes, r, b);
            }
            return GroupByEqualKeys(
                inputs.sizes.size(), [&](std::size_t file) { return inputs.keys[file]; }, r, b);
        });
        return run.pumps;
    }

    // The rows and status the window should show after the straightforward outcome.
    std::vector<DuplicateRow> ExpectedRows(const Outcome& outcome)
    {
        std::vector<DuplicateRow> rows;
        const std::string prefix = tree->root().string() + "/";
        for (const auto& [file, block] : outcome.rows) {
            rows.push_back({(*FoundPaths)[file].substr(prefix.size()), std::to_string(block)});
        }
        return rows;
    }

    QString ExpectedStatus(const Outcome& outcome)
    {
        const int rows = static_cast<int>(outcome.rows.size());
        const QString blocks = QStringLiteral(", in %1 block(s)").arg(outcome.count);
        if (!outcome.endedByCheck) {
            return rows == 0
                       ? QStringLiteral("No search results")
                       : QStringLiteral("Search is over, found %1 file(s)").arg(rows) + blocks;
        }
        if (outcome.endingCheck == DuplicateChecks::AfterEachPass) {
            return AbortedFoundText(rows) + blocks;
        }
        return rows == 0 ? QStringLiteral("Search aborted! No search results")
                         : AbortedFoundText(rows);
    }

    // Searches with "Break" at the grouping's pump breakAt (none without), removing a file after
    // the walk at the grouping's first pump; returns the pumps of the grouping.
    int SearchRemovingAFile(const SearchCase& c, std::size_t removedIndex,
                            std::optional<int> breakAt)
    {
        auto groupingPumps = std::make_shared<int>(0);
        SetPumpHook([this, removedIndex, breakAt, groupingPumps] {
            if (!Grouping()) {
                return;
            }
            if (*groupingPumps == 0 && removedIndex < FoundPaths->size()) {
                std::filesystem::remove((*FoundPaths)[removedIndex]);
            }
            if (breakAt == *groupingPumps) {
                QTest::mouseClick(form().bt_BreakDuplicate, Qt::LeftButton);
            }
            ++*groupingPumps;
        });
        Search(static_cast<Type>(c.type), c.caseSensitive, c.withExtension);
        SetPumpHook({});
        return *groupingPumps;
    }
};

TEST_F(DuplicateRandomTreesTest, WindowShowsTheStraightforwardRowsAtTheEndAndAtEveryBreak)
{
    const char* const stems[] = {"a", "A", "b", "a.bmp"};
    const char* const extensions[] = {".bmp", ".BMP", ".Bmp"};
    const int sizes[] = {0, 1, 49, 50, 51, 52, 99, 100, 101, 102, 150, 152};
    const QDate day(2024, 5, 17);
    const QDateTime moments[] = {QDateTime(day, QTime(0, 0, 0), Qt::LocalTime),
                                 QDateTime(day, QTime(23, 59, 59), Qt::LocalTime),
                                 QDateTime(day.addDays(1), QTime(0, 0, 0), Qt::LocalTime)};
    const SearchCase cases[] = {{ByName, false, false}, {ByName, true, false},
                                {ByName, false, true},  {ByName, true, true},
                                {ByDate, false, false}, {BySize, false, false}};
    std::mt19937 random(2108);
    for (int round = 0; round < 6; ++round) {
        std::vector<TreeFile> files;
        std::set<std::string> taken;
        const int count = 3 + static_cast<int>(random() % 8);
        for (int k = 0; k < count; ++k) {
            const std::string name = "d" + std::to_string(random() % 3) + "/" +
                                     stems[random() % std::size(stems)] +
                                     extensions[random() % std::size(extensions)];
            if (taken.insert(name).second) {
                files.push_back({name, sizes[random() % std::size(sizes)],
                                 moments[random() % std::size(moments)]});
            }
        }
        const std::size_t removedIndex = 1 + random() % files.size();
        for (const SearchCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", type " << c.type << ", case "
                                            << c.caseSensitive << ", extension " << c.withExtension
                                            << ", file " << removedIndex << " removed");
            MakeTree(files);
            const int pumps = SearchRemovingAFile(c, removedIndex, std::nullopt);
            const Inputs inputs = Read(c);
            RecordingRun plain;
            const Outcome whole = Straightforward(c, inputs, plain);
            ASSERT_EQ(Rows(), ExpectedRows(whole));
            EXPECT_EQ(Status(), ExpectedStatus(whole));
            for (int row = 0; row < form().ListView1->ListItemCount(); ++row) {
                const auto file = std::find(FoundPaths->begin(), FoundPaths->end(),
                                            form().ListView1->ItemCaption(row));
                const TreeFile& made = files[static_cast<std::size_t>(
                    std::find_if(files.begin(), files.end(),
                                 [&](const TreeFile& f) { return PathOf(f.name) == *file; }) -
                    files.begin())];
                EXPECT_EQ(Column(row, 2), ShortDateText(made.written.date())) << made.name;
            }

            const std::vector<Position> fastPumps = FastPumps(c, inputs);
            ASSERT_EQ(static_cast<std::size_t>(pumps), fastPumps.size());
            for (int breakAt = 0; breakAt < pumps; ++breakAt) {
                SCOPED_TRACE(testing::Message() << "Break at pump " << breakAt);
                MakeTree(files);
                SearchRemovingAFile(c, removedIndex, breakAt);
                RecordingRun stopped;
                stopped.stopAtPosition = fastPumps[static_cast<std::size_t>(breakAt)];
                const Outcome atStop = Straightforward(c, Read(c), stopped);
                ASSERT_EQ(Rows(), ExpectedRows(atStop));
                EXPECT_EQ(Status(), ExpectedStatus(atStop));
                ExpectRunEnded();
            }
        }
    }
}
