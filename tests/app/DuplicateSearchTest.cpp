/*
 * Checks the find-duplicate search through the window itself. Each test builds a tree with
 * MakeTree and may install a pump hook that removes a file or clicks "Break" or "Quit" mid-run. It
 * then runs Search and compares the rows, the columns and the status with results worked out by
 * hand. The cases cover the name key options, the size ranges, the local day, the pass counter,
 * stopping at each type's check, files removed between the walk and the grouping, and folders
 * reached again through links.
 */
#include "DuplicateSearchFixture.h"

#include "ConclusionUnit.h"

#include "application/Application.h"
#include "rtl/FileTimes.h"

#include <QTest>

#include <filesystem>
#include <map>

using namespace MainUnit;

namespace {

// Local time, so the day a file is grouped by is the day in the machine's zone.
QDateTime At(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute, second), Qt::LocalTime);
}

struct GroupingCase {
    const char* what;
    int type;
    bool caseSensitive;
    bool withExtension;
    std::vector<TreeFile> files;
    std::vector<DuplicateRow> rows;
    const char* status;
};

} // namespace

TEST_F(DuplicateSearchTest, GroupsEachFileWithTheLaterFilesThatMatchIt)
{
    // Each file opens a pass over the later files, and the files matching it join its block unless
    // they are already in one. In the second case, a.bmp takes x/a.bmp as block 1 and b.bmp takes
    // x/b.bmp and y/b.bmp as block 2, while c.bmp has no match, which gives 5 files in 2 blocks.
    // In the size cases, a 100-byte file takes 101 but not 102; the 102-byte file would match 101,
    // but that file already sits in block 1, so it is not listed.
    const GroupingCase cases[] = {
        {"one name in three folders, its case folded",
         ByName,
         false,
         false,
         {{"d1/a.bmp"}, {"d2/A.BMP"}, {"d3/a.bmp"}},
         {{"d1/a.bmp", "1"}, {"d2/A.BMP", "1"}, {"d3/a.bmp", "1"}},
         "Search is over, found 3 file(s), in 1 block(s)"},
        {"blocks numbered in the order of their first files",
         ByName,
         false,
         false,
         {{"a.bmp"}, {"b.bmp"}, {"c.bmp"}, {"x/a.bmp"}, {"x/b.bmp"}, {"y/b.bmp"}},
         {{"a.bmp", "1"}, {"x/a.bmp", "1"}, {"b.bmp", "2"}, {"x/b.bmp", "2"}, {"y/b.bmp", "2"}},
         "Search is over, found 5 file(s), in 2 block(s)"},
        {"case counted, extension dropped",
         ByName,
         true,
         false,
         {{"x.BMP"}, {"x.bmp"}},
         {{"x.BMP", "1"}, {"x.bmp", "1"}},
         "Search is over, found 2 file(s), in 1 block(s)"},
        {"case and extension counted",
         ByName,
         true,
         true,
         {{"x.BMP"}, {"x.bmp"}},
         {},
         "No search results"},
        {"only the last extension dropped",
         ByName,
         false,
         false,
         {{"photo.bmp"}, {"photo.bmp.bmp"}, {"sub/photo.bmp.BMP"}},
         {{"photo.bmp.bmp", "1"}, {"sub/photo.bmp.BMP", "1"}},
         "Search is over, found 2 file(s), in 1 block(s)"},
        {"letters beyond A to Z not folded",
         ByName,
         false,
         false,
         {{"\xC3\x84pfel.bmp"}, {"\xC3\xA4pfel.bmp"}},
         {},
         "No search results"},
        {"a file whose only match already sits in a block is not listed",
         BySize,
         false,
         false,
         {{"a.bmp", 100}, {"b.bmp", 102}, {"c.bmp", 101}},
         {{"a.bmp", "1"}, {"c.bmp", "1"}},
         "Search is over, found 2 file(s), in 1 block(s)"},
        {"empty files form one block",
         BySize,
         false,
         false,
         {{"a.bmp", 0}, {"b.bmp", 1}, {"c.bmp", 0}, {"d.bmp", 0}},
         {{"a.bmp", "1"}, {"c.bmp", "1"}, {"d.bmp", "1"}},
         "Search is over, found 3 file(s), in 1 block(s)"},
        {"under 51 bytes only the same size",
         BySize,
         false,
         false,
         {{"a.bmp", 49}, {"b.bmp", 50}, {"c.bmp", 48}, {"d.bmp", 50}},
         {{"b.bmp", "1"}, {"d.bmp", "1"}},
         "Search is over, found 2 file(s), in 1 block(s)"},
        {"51 bytes takes 50 to 52",
         BySize,
         false,
         false,
         {{"a.bmp", 51}, {"b.bmp", 53}, {"c.bmp", 50}, {"d.bmp", 49}, {"e.bmp", 52}},
         {{"a.bmp", "1"}, {"c.bmp", "1"}, {"e.bmp", "1"}},
         "Search is over, found 3 file(s), in 1 block(s)"},
        {"one local day from just after midnight to just before the next",
         ByDate,
         false,
         false,
         {{"a.bmp", 0, At(17, 0, 0, 30)},
          {"b.bmp", 0, At(18, 23, 59)},
          {"c.bmp", 0, At(19, 0, 1)},
          {"d.bmp", 0, At(17, 23, 59, 59)}},
         {{"a.bmp", "1"}, {"d.bmp", "1"}},
         "Search is over, found 2 file(s), in 1 block(s)"},
    };
    // Every case rebuilds its tree and ends with ExpectRunEnded, so state left by one run shows up
    // as a failure of that case or the next.
    for (const GroupingCase& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTree(c.files);
        Search(static_cast<Type>(c.type), c.caseSensitive, c.withExtension);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(Status(), QString::fromUtf8(c.status));
        ExpectRunEnded();
    }
}

TEST_F(DuplicateSearchTest, RowsShowSizeDayAndBlockAndTheLastIsSelected)
{
    // Both files share one local day, so by date they form block 1; their sizes show both size
    // texts, 2048 bytes as "2.00 KB" and 5 as "5 Byte(s)".
    MakeTree({{"a.bmp", 2048, At(17, 9, 0)}, {"b.bmp", 5, At(17, 22, 0)}});
    Search(ByDate);

    ASSERT_EQ(form().ListView1->ListItemCount(), 2);
    EXPECT_EQ(Column(0, 1), "2.00 KB");
    EXPECT_EQ(Column(1, 1), "5 Byte(s)");
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Column(row, 2), ShortDateText(QDate(2024, 5, 17)));
        EXPECT_EQ(Column(row, 3), "-");
        EXPECT_EQ(Column(row, 4), "1");
    }
    EXPECT_FALSE(form().ListView1->RowSelected(0));
    EXPECT_TRUE(form().ListView1->RowSelected(1));
}

TEST_F(DuplicateSearchTest, RowsByNameShowTheSizeAndDayOfEachFileOfABlock)
{
    // The first file of the name is met long before the second; the file in between, whose
    // name no other file has, is never listed.
    MakeTree({{"d1/a.bmp", 2048, At(15, 9, 0)},
              {"d1/b.bmp", 5, At(16, 9, 0)},
              {"d2/a.bmp", 7, At(17, 9, 0)},
              {"d3/a.bmp", 9, At(18, 9, 0)}});
    Search(ByName);

    const std::vector<DuplicateRow> expected = {
        {"d1/a.bmp", "1"}, {"d2/a.bmp", "1"}, {"d3/a.bmp", "1"}};
    ASSERT_EQ(Rows(), expected);
    // Each row shows its own file's size and day, not those of the block's first file: 2048 bytes
    // on day 15, 7 on day 17 and 9 on day 18.
    const std::pair<const char*, int> sizesAndDays[] = {
        {"2.00 KB", 15}, {"7 Byte(s)", 17}, {"9 Byte(s)", 18}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Column(row, 1), sizesAndDays[row].first) << row;
        EXPECT_EQ(Column(row, 2), ShortDateText(QDate(2024, 5, sizesAndDays[row].second))) << row;
    }
}

TEST_F(DuplicateSearchTest, ShowsWhatItDoesWhileItRuns)
{
    // Three 10-byte files with one name and the default write time match under each of the three
    // types.
    MakeTree({{"a.bmp", 10}, {"x/a.bmp", 10}, {"y/a.bmp", 10}});
    const std::pair<Type, const char*> types[] = {{ByName, "Search by name..."},
                                                  {ByDate, "Search by date..."},
                                                  {BySize, "Search by file size..."}};
    for (const auto& [type, searchText] : types) {
        SCOPED_TRACE(searchText);
        std::vector<QString> statuses;
        std::vector<QString> counters;
        // The hook runs at every pump and records the status and the counter; during the grouping
        // it also checks the file count, the visible progress bar and its maximum of 3.
        SetPumpHook([&] {
            statuses.push_back(Status());
            counters.push_back(form().Label8->text());
            EXPECT_FALSE(takesInput("bt_SearchDuplicate"));
            if (Grouping()) {
                EXPECT_EQ(form().Label1->text(), "Find in 3 file(s)");
                EXPECT_TRUE(shown("ProgressBar1"));
                EXPECT_EQ(form().ProgressBar1->maximum(), 3);
            }
        });
        Search(type);

        // Five entries walked (two of them folders), then the pass of the first file: the
        // other two join its block and open no pass.
        ASSERT_GT(statuses.size(), 5U);
        for (std::size_t pump = 0; pump < statuses.size(); ++pump) {
            EXPECT_EQ(statuses[pump], pump < 5 ? QStringLiteral("Data preparation...") : searchText)
                << pump;
        }
        // Only the pass of the first file runs, so the last counter shows pass 0.
        EXPECT_EQ(counters.back(), "0 files be compared");
        EXPECT_EQ(Status(), "Search is over, found 3 file(s), in 1 block(s)");
        ExpectRunEnded();
    }
}

TEST_F(DuplicateSearchTest, CountsThePassesFromZero)
{
    // All three sizes are under 51 bytes and unequal, and under 51 bytes only equal sizes match,
    // so no block forms.
    MakeTree({{"a.bmp", 10}, {"b.bmp", 20}, {"c.bmp", 30}});
    std::vector<QString> counters;
    SetPumpHook([&] {
        if (Grouping()) {
            counters.push_back(form().Label8->text());
        }
    });
    Search(BySize);

    // One pump in the pass of a.bmp, one in that of b.bmp, each showing its pass.
    const std::vector<QString> expected = {"0 files be compared", "1 files be compared"};
    EXPECT_EQ(counters, expected);
    EXPECT_EQ(Status(), "No search results");
}

TEST_F(DuplicateSearchTest, WithoutAFolderOnlyTellsTheUser)
{
    // A row is added first so the test can see the list emptied even though no search starts.
    form().ListView1->AddListItem();
    QString message;
    SetMessageBoxHook([&](const QString& text) { message = text; });
    form().DirectoryEdit->setCaption(QString());
    QTest::mouseClick(form().bt_SearchDuplicate, Qt::LeftButton);

    EXPECT_EQ(message, "You must choose a directory to search!");
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_EQ(Status(), "New search");
    // No run started, so no block numbers were made and the search button stays usable.
    EXPECT_EQ(BlockNumbers, nullptr);
    EXPECT_TRUE(takesInput("bt_SearchDuplicate"));
    EXPECT_TRUE(SearchStopped);
}

TEST_F(DuplicateSearchTest, NoResultsWithoutTwoMatchingFiles)
{
    // An empty tree, two files whose extensions differ from ".bmp", and a single file: none of
    // them gives a pair to match.
    const std::vector<TreeFile> trees[] = {{}, {{"a.txt"}, {"b.BMPX"}}, {{"only.bmp"}}};
    for (const Type type : {ByName, ByDate, BySize}) {
        for (const std::vector<TreeFile>& files : trees) {
            MakeTree(files);
            Search(type);
            EXPECT_EQ(Status(), "No search results") << type;
            EXPECT_EQ(form().ListView1->ListItemCount(), 0) << type;
            ExpectRunEnded();
        }
    }
}

TEST_F(DuplicateSearchTest, FileRemovedAfterTheWalkEndsEveryDatePassThatMeetsIt)
{
    // Files a to d all of one day; b goes between the walk and the first comparison.
    MakeTree({{"a.bmp"}, {"b.bmp"}, {"c.bmp"}, {"d.bmp"}, {"e.bmp", 0, At(20, 12, 0)}});
    // The hook fires at every grouping pump; after the first removal, std::filesystem::remove
    // finds nothing and returns false.
    SetPumpHook([&] {
        if (Grouping()) {
            std::filesystem::remove(PathOf("b.bmp"));
        }
    });
    Search(ByDate);

    // a is never grouped with c or d; c and d still group among themselves.
    const std::vector<DuplicateRow> expected = {{"c.bmp", "1"}, {"d.bmp", "1"}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Status(), "Search is over, found 2 file(s), in 1 block(s)");
    ExpectRunEnded();
}

TEST_F(DuplicateSearchTest, FileRemovedAfterTheWalkIsListedWithTheDayTheWalkRead)
{
    MakeTree({{"a.bmp", 10}, {"x/a.bmp", 10}});
    SetPumpHook([&] {
        if (Grouping()) {
            std::filesystem::remove(PathOf("x/a.bmp"));
        }
    });
    // Both types compare values taken during the walk, so x/a.bmp still pairs with a.bmp and keeps
    // the day the walk read.
    for (const Type type : {ByName, BySize}) {
        Search(type);

        const std::vector<DuplicateRow> expected = {{"a.bmp", "1"}, {"x/a.bmp", "1"}};
        EXPECT_EQ(Rows(), expected) << type;
        EXPECT_EQ(Column(0, 2), ShortDateText(QDate(2024, 5, 17))) << type;
        EXPECT_EQ(Column(1, 2), ShortDateText(QDate(2024, 5, 17))) << type;
        EXPECT_EQ(Status(), "Search is over, found 2 file(s), in 1 block(s)") << type;
        ExpectRunEnded();
        // The removed file is recreated with its 10 bytes and the default write time, so the next
        // type searches the same tree.
        TestSupport::SetLastWriteTime(tree->add("x/a.bmp", std::string(10, 'x')),
                                      TreeFile{}.written.toSecsSinceEpoch());
    }
}

namespace {

struct BreakCase {
    const char* what;
    int type;
    std::vector<TreeFile> files;
    bool duringTheWalk;
    std::vector<DuplicateRow> rows;
    const char* status;
};

} // namespace

TEST_F(DuplicateSearchTest, BreakEndsTheRunAtTheTypesNextCheck)
{
    // Two pairs: a with x/a at 10 bytes, and b with x/b at 500. By size, the first comparison sets
    // a.bmp against b.bmp and finds nothing, so a Break there leaves no rows.
    const std::vector<TreeFile> twoPairs = {
        {"a.bmp", 10}, {"b.bmp", 500}, {"x/a.bmp", 10}, {"x/b.bmp", 500}};
    // Without finds, the by-name status still gives 0 files in 0 blocks, while the by-size status
    // reads "No search results".
    const BreakCase cases[] = {
        // By name and date the pass of the first file is finished first.
        {"by name, after finds",
         ByName,
         twoPairs,
         false,
         {{"a.bmp", "1"}, {"x/a.bmp", "1"}},
         "Search aborted! Found 2 file(s), in 1 block(s)"},
        {"by name, without finds",
         ByName,
         {{"a.bmp"}, {"b.bmp"}},
         false,
         {},
         "Search aborted! Found 0 file(s), in 0 block(s)"},
        {"by date, after finds",
         ByDate,
         {{"a.bmp"}, {"b.bmp"}, {"c.bmp"}},
         false,
         {{"a.bmp", "1"}, {"b.bmp", "1"}, {"c.bmp", "1"}},
         "Search aborted! Found 3 file(s), in 1 block(s)"},
        // By size after the comparison that was running.
        {"by size, with rows",
         BySize,
         {{"a.bmp", 10}, {"b.bmp", 10}, {"c.bmp", 10}},
         false,
         {{"a.bmp", "1"}, {"b.bmp", "1"}},
         "Search aborted! Found 2 file(s)"},
        {"by size, without rows", BySize, twoPairs, false, {}, "Search aborted! No search results"},
        // During the walk: what was collected still meets the first check.
        {"during the walk, nothing collected",
         ByName,
         {{"a.txt"}, {"b.bmp"}},
         true,
         {},
         "Search aborted!"},
        {"during the walk, by name",
         ByName,
         {{"a.bmp"}, {"b.bmp"}},
         true,
         {},
         "Search aborted! Found 0 file(s), in 0 block(s)"},
        {"during the walk, by size with one file",
         BySize,
         {{"a.bmp"}, {"b.bmp"}},
         true,
         {},
         "Search aborted!"},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTree(c.files);
        // The condition is checked at every pump; the walk cases click at the first pump, and the
        // others at the first pump of the grouping.
        ClickOnceWhen(form().bt_BreakDuplicate, [&] { return c.duringTheWalk || Grouping(); });
        Search(static_cast<Type>(c.type));

        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(Status(), QString::fromUtf8(c.status));
        // A run that Break ends with rows still selects the last row, as a finished run does.
        if (!c.rows.empty()) {
            EXPECT_TRUE(form().ListView1->RowSelected(form().ListView1->ListItemCount() - 1));
        }
        ExpectRunEnded();
        // Unlike a close request, Break leaves the window open.
        EXPECT_TRUE(form().isVisible());
    }
}

class DuplicateCloseTest : public DuplicateSearchTest {
  protected:
    // A close request during the first pass: the run stops at the type's next check, writes
    // its end texts and then closes the window.
    void CloseDuringTheFirstPass(Type type)
    {
        // Three 10-byte files: by name the first pass pairs a.bmp with x/a.bmp, and by size the
        // first comparison pairs a.bmp with b.bmp, so either way there are two rows in one block.
        MakeTree({{"a.bmp", 10}, {"b.bmp", 10}, {"x/a.bmp", 10}});
        ClickOnceWhen(form().bt_Exit, [this] { return Grouping(); });
        Search(type);

        // The close ends the run with the normal end text rather than an aborted one, and the
        // window then hides without showing the conclusion form.
        EXPECT_EQ(Status(), "Search is over, found 2 file(s), in 1 block(s)");
        EXPECT_FALSE(form().isVisible());
        EXPECT_FALSE(ConclusionUnit::ConclusionForm->isVisible());
        EXPECT_EQ(BlockNumbers, nullptr);
        EXPECT_TRUE(SearchStopped);
        EXPECT_FALSE(SearchAborted);
    }
};

// By name the pass of a.bmp is finished and finds x/a.bmp.
TEST_F(DuplicateCloseTest, ByNameAfterThePass)
{
    CloseDuringTheFirstPass(ByName);
    const std::vector<DuplicateRow> expected = {{"a.bmp", "1"}, {"x/a.bmp", "1"}};
    EXPECT_EQ(Rows(), expected);
}

// By size the run stops after the comparison of a.bmp with b.bmp.
TEST_F(DuplicateCloseTest, BySizeAfterTheComparison)
{
    CloseDuringTheFirstPass(BySize);
    const std::vector<DuplicateRow> expected = {{"a.bmp", "1"}, {"b.bmp", "1"}};
    EXPECT_EQ(Rows(), expected);
}

TEST_F(DuplicateSearchTest, FolderReachedAgainThroughALinkOffersNoFileAsItsOwnDuplicate)
{
    MakeTree({{"photos/2024/x.bmp", 10}, {"photos/old/x.bmp", 10}});
    // The latest link leads back into 2024 and the loop link leads up to the tree's root, so the
    // walk can reach x.bmp by more than one path; each real file must still appear once.
    std::filesystem::create_directory_symlink("2024", tree->root() / "photos/latest");
    std::filesystem::create_directory_symlink("../..", tree->root() / "photos/2024/loop");
    for (const Type type : {ByName, BySize}) {
        Search(type);

        const std::vector<DuplicateRow> expected = {{"photos/2024/x.bmp", "1"},
                                                    {"photos/old/x.bmp", "1"}};
        EXPECT_EQ(Rows(), expected) << type;
        EXPECT_EQ(Status(), "Search is over, found 2 file(s), in 1 block(s)") << type;
        ExpectRunEnded();
    }
}
