/*
 * Drives the main form's find-in-files search through its fixture. Each test builds files in a
 * sandbox tree, picks a search type and fills the form's fields, then calls search(). It then
 * compares the collected paths, the listed rows, the status text and any messages shown. The
 * optional callback given to search() runs at each window pump with the pump's count, so a test
 * can throw, delete a file or read the progress widgets at a chosen point. Checks that refuse a
 * search before walking expect zero pumps.
 */
#include "FindInFilesFixture.h"

#include "Sandbox.h"

#include "rtl/FileTimes.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One name-search setting: the typed pattern, the two check boxes, and the names under d/ expected
// as rows in list order. The whole vector is compared, so order matters.
struct NameCase {
    const char* pattern;
    bool exactMatch;
    bool caseSensitive;
    std::vector<std::string> listed;
};

// A file of the given size that takes no room on disk.
void addSizedFile(TestSupport::SandboxTree& tree, const std::string& name, std::int64_t size)
{
    // resize_file grows the empty file that add() made to exactly size bytes, so the size search
    // sees byte counts like 3 << 30 without the test writing them.
    fs::resize_file(tree.add(name), static_cast<std::uintmax_t>(size));
}

} // namespace

TEST_F(FindInFilesTest, ByNameMatchesWholeNamesOrPartsWithAsciiCaseFolded)
{
    // All eight names share folder d/. Three spellings of a.bmp differ only in ASCII case, three
    // names hold cat in different cases, and one name starts with escaped bytes.
    for (const char* name : {"a.bmp", "A.Bmp", "A.BMP", "ab.bmp", "cat.bmp", "Concat.bmp",
                             "CAT2.bmp", "\xc3\x84rger.bmp"}) {
        tree.add(std::string("d/") + name);
    }
    // Exact match needs the whole name, so folded "A.BMP" lists all three spellings but not
    // ab.bmp. Folded partial "cat" also lists CAT2 and Concat, and the case-sensitive search drops
    // CAT2. The two escaped patterns differ only in their second byte, and only the byte-equal one
    // finds the file. An empty pattern lists nothing.
    const NameCase cases[] = {
        {"A.BMP", true, false, {"A.BMP", "A.Bmp", "a.bmp"}},
        {"A.BMP", true, true, {"A.BMP"}},
        {"cat", false, false, {"cat.bmp", "CAT2.bmp", "Concat.bmp"}},
        {"cat", false, true, {"cat.bmp", "Concat.bmp"}},
        {"\xc3\xa4rger", false, false, {}},
        {"\xc3\x84rger", false, false, {"\xc3\x84rger.bmp"}},
        {"", false, false, {}},
    };
    chooseType(ByName);
    for (const NameCase& c : cases) {
        // Every field is written anew each round, so no case depends on the settings left by the
        // one before.
        form().FileNameEdit->setText(QString::fromUtf8(c.pattern));
        form().cb_ExactMatch->setChecked(c.exactMatch);
        form().cb_CaseSensitive->setChecked(c.caseSensitive);
        search();
        std::vector<std::string> expected;
        for (const std::string& name : c.listed) {
            expected.push_back(tree.path("d/" + name));
        }
        // Streaming the settings names the failing case in the test output.
        EXPECT_EQ(rowPaths(), expected) << c.pattern << c.exactMatch << c.caseSensitive;
        // With no rows the status is the empty-result text; otherwise it counts the rows, e.g.
        // three rows give "found 3 file(s)".
        EXPECT_EQ(status(), expected.empty()
                                ? QString("No search results")
                                : QString("Search is over, found %1 file(s)").arg(expected.size()))
            << c.pattern;
    }
    // None of the seven cases, the empty pattern included, raises a message box.
    EXPECT_TRUE(messages.empty());
}

TEST_F(FindInFilesTest, ExactNameWithoutExtensionAsksForOneAndDoesNotWalk)
{
    tree.add("abc.bmp");
    chooseType(ByName);
    form().cb_ExactMatch->setChecked(true);
    // With exact match on, a pattern without an extension is refused. The empty pattern is refused
    // the same way, and its message then reads "For example: .jpg".
    for (const char* pattern : {"abc", ""}) {
        messages.clear();
        form().FileNameEdit->setText(pattern);
        search();
        EXPECT_EQ(messages,
                  std::vector<QString>{
                      QString("You must add a file extension. For example: %1.jpg").arg(pattern)});
        // Zero pumps shows the walk never started.
        EXPECT_EQ(pumps, 0);
        EXPECT_TRUE(foundPaths().empty());
        EXPECT_EQ(form().ListView1->ListItemCount(), 0);
        // The list is cleared and the status reset to "New search" even though the search is
        // refused.
        EXPECT_EQ(status(), "New search");
        EXPECT_TRUE(idle());
    }
}

TEST_F(FindInFilesTest, WithoutFolderNothingIsSearched)
{
    tree.add("a.bmp");
    chooseType(ByExtension);
    search();
    // A first search gives one row, so the empty list below shows that the refused search cleared
    // it.
    ASSERT_EQ(form().ListView1->ListItemCount(), 1);
    chooseFolder("");
    search();
    EXPECT_EQ(messages, std::vector<QString>{"You must choose a directory for search!"});
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_TRUE(foundPaths().empty());
    // The status still reads the earlier search's end, since the refused search does not set it.
    EXPECT_EQ(status(), "Search is over, found 1 file(s)");
    EXPECT_TRUE(idle());
}

TEST_F(FindInFilesTest, ByExtensionListsEveryCollectedFileInWalkOrder)
{
    // n.txt is no bitmap by extension; m/a.BMP has an upper-case extension and sits in a
    // subfolder.
    for (const char* name : {"z.bmp", "m/a.BMP", "b.bmp", "n.txt"}) {
        tree.add(name);
    }
    chooseType(ByExtension);
    search();
    // The rows follow the walk: b.bmp first, then folder m entered at its place in name order,
    // then z.bmp.
    const std::vector<std::string> expected{tree.path("b.bmp"), tree.path("m/a.BMP"),
                                            tree.path("z.bmp")};
    EXPECT_EQ(rowPaths(), expected);
    EXPECT_EQ(status(), "Search is over, found 3 file(s)");

    // Without its one entry chosen the walk still runs, and nothing is listed.
    form().cb_Extensions->setItemIndex(-1);
    // With no entry chosen, the walk collects the same three paths but none of them becomes a row.
    search();
    EXPECT_EQ(foundPaths(), expected);
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_EQ(status(), "No search results");
}

TEST_F(FindInFilesTest, ByExtensionWithATypedTextListsNothingUntilTheEntryIsPickedAgain)
{
    tree.add("a.bmp");
    chooseType(ByExtension);
    // Typing into the combo's editable line replaces the chosen entry's text with xyz.
    QLineEdit* typing = form().cb_Extensions->lineEdit();
    typing->selectAll();
    QTest::keyClicks(typing, QStringLiteral("xyz"));
    search();
    // The walk still collects a.bmp, but with the typed text the list stays empty.
    EXPECT_EQ(foundPaths(), std::vector<std::string>{tree.path("a.bmp")});
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_EQ(status(), "No search results");

    // Opening the list and pressing Return in its view picks the entry again, so the next search
    // lists a.bmp.
    form().cb_Extensions->showPopup();
    QTest::keyClick(form().cb_Extensions->view(), Qt::Key_Return);
    search();
    EXPECT_EQ(rowPaths(), std::vector<std::string>{tree.path("a.bmp")});
}

TEST_F(FindInFilesTest, ErrorEscapingTheLoopEndsTheSearchKeepingItsRows)
{
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"}) {
        tree.add(name);
    }
    chooseType(ByExtension);
    // Four pumps in the walk, then one before each file's test: the error comes before the
    // third file's.
    search([](int pump) {
        // Pumps 1 to 4 belong to the walk, and 5 and 6 come before the tests of a.bmp and b.bmp.
        // The throw at 7 therefore stops the search before c.bmp, leaving two rows.
        if (pump == 7) {
            throw std::runtime_error("out of memory");
        }
    });
    // The exception's text is shown as a message, and the search still ends as usual: progress bar
    // hidden, both labels cleared, window idle again.
    EXPECT_EQ(messages, std::vector<QString>{"out of memory"});
    EXPECT_EQ(rowPaths(), (std::vector<std::string>{tree.path("a.bmp"), tree.path("b.bmp")}));
    EXPECT_EQ(status(), "Search stopped by an error! Found 2 file(s)");
    EXPECT_FALSE(form().ProgressBar1->isVisibleTo(&form()));
    EXPECT_EQ(form().Label1->text(), QString());
    EXPECT_EQ(form().Label8->text(), QString());
    EXPECT_TRUE(idle());

    messages.clear();
    search([](int pump) {
        // Pump 2 falls inside the walk, before any file's test, so no row exists and the status
        // gives no results after the error prefix.
        if (pump == 2) {
            throw std::runtime_error("disk gone");
        }
    });
    EXPECT_EQ(messages, std::vector<QString>{"disk gone"});
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_EQ(status(), "Search stopped by an error! No search results");
    EXPECT_TRUE(idle());
}

TEST_F(FindInFilesTest, ByDateListsFilesLastWrittenOnThePickedLocalDay)
{
    const QDate day(2024, 2, 29);
    // The times are built in local time because the picked day is a local day.
    const auto at = [&](const QDate& date, int hour, int minute) {
        return QDateTime(date, QTime(hour, minute), Qt::LocalTime).toSecsSinceEpoch();
    };
    // One second before midnight belongs to the previous day and the next midnight to the
    // following day. Both 00:00 and 23:59 of the picked day count.
    TestSupport::SetLastWriteTime(tree.add("before.bmp"), at(day, 0, 0) - 1);
    TestSupport::SetLastWriteTime(tree.add("midnight.bmp"), at(day, 0, 0));
    TestSupport::SetLastWriteTime(tree.add("late.bmp"), at(day, 23, 59));
    TestSupport::SetLastWriteTime(tree.add("next.bmp"), at(day.addDays(1), 0, 0));
    chooseType(ByDate);
    form().DateTimePicker1->setDate(day);
    search();
    // The rows come in name order, late before midnight, not in time order.
    EXPECT_EQ(rowPaths(),
              (std::vector<std::string>{tree.path("late.bmp"), tree.path("midnight.bmp")}));
    // The date column shows month/day/two-digit year.
    EXPECT_EQ(column(0, 2), "2/29/24");
}

TEST_F(FindInFilesTest, BySizeKeepsBothRoundedBoundsInclusive)
{
    // One size setting: the SizeEdit text in MiB, the spin box range, and the sizes of the
    // f<size>.bmp files expected as rows, in list order.
    struct SizeCase {
        const char* size;
        int range;
        std::vector<std::int64_t> listed;
    };
    // The sizes sit on either side of the byte bounds the cases produce; e.g. 1038089 and 1038090
    // straddle 0.99 MiB.
    const std::int64_t sizes[] = {0,       933232,  933233,  1038089, 1038090,
                                  1059062, 1059063, 1163919, 1163920};
    for (const std::int64_t size : sizes) {
        addSizedFile(tree, "f" + std::to_string(size) + ".bmp", size);
    }
    // The expected lists fit bounds of the typed size widened by 0.01 MiB plus the range in
    // percent, rounded to whole bytes and kept inclusive. Range 10 spans 0.89 to 1.11 MiB, i.e.
    // 933232.64 to 1163919.36 bytes, rounded to 933233 and 1163919, both listed. Range 0 gives
    // 1038090 to 1059062. Rows follow name order, so f933233 sorts after the f1… names.
    const SizeCase cases[] = {
        {"1.00", 0, {1038090, 1059062}},
        {"1.00", 10, {1038089, 1038090, 1059062, 1059063, 1163919, 933233}},
        {"0.00", 0, {0}},
        {"1.00", 100, {0, 1038089, 1038090, 1059062, 1059063, 1163919, 1163920, 933232, 933233}},
    };
    chooseType(BySize);
    for (const SizeCase& c : cases) {
        form().SizeEdit->setText(c.size);
        form().se_SizeRange->setValue(c.range);
        search();
        std::vector<std::string> expected;
        for (const std::int64_t size : c.listed) {
            expected.push_back(tree.path("f" + std::to_string(size) + ".bmp"));
        }
        EXPECT_EQ(rowPaths(), expected) << c.size << " " << c.range;
    }
}

TEST_F(FindInFilesTest, SizeOfThreeGibibytesIsShownAndFoundWhole)
{
    addSizedFile(tree, "big.bmp", std::int64_t{3} << 30);
    chooseType(BySize);
    // 3 << 30 bytes are 3072 MiB, typed as the size with range 0.
    form().SizeEdit->setText("3072.00");
    form().se_SizeRange->setValue(0);
    // Once collected the file goes, so that the final preview does not read three gibibytes:
    // the size test and the size column use what the walk recorded.
    search([&](int pump) {
        if (pump == 2) {
            fs::remove(tree.root() / "big.bmp");
        }
    });
    ASSERT_EQ(rowPaths(), std::vector<std::string>{tree.path("big.bmp")});
    // The recorded 3221225472 bytes show as 3.00 GB, and the two columns after the date show "-"
    // for the removed file.
    EXPECT_EQ(column(0, 1), "3.00 GB");
    EXPECT_EQ(column(0, 3), "-");
    EXPECT_EQ(column(0, 4), "-");
}

TEST_F(FindInFilesTest, SizeTextThatIsNoNumberIsReportedWithoutWalking)
{
    tree.add("a.bmp");
    chooseType(BySize);
    for (const QString& text : {QStringLiteral(""), QStringLiteral("1.x")}) {
        // Each round first searches with a valid 0.00, which lists the empty a.bmp. The empty list
        // after the next search therefore shows that search cleared it.
        form().SizeEdit->setText("0.00");
        search();
        ASSERT_EQ(status(), "Search is over, found 1 file(s)");
        messages.clear();
        form().SizeEdit->setText(text);
        search();
        // The message quotes the text as typed, the empty text included.
        EXPECT_EQ(messages,
                  std::vector<QString>{"'" + text + "' is not a valid floating point value"});
        EXPECT_EQ(pumps, 0);
        EXPECT_TRUE(foundPaths().empty());
        // The list was emptied for the search; the status says so, not the last search's end.
        EXPECT_EQ(form().ListView1->ListItemCount(), 0);
        EXPECT_EQ(status(), "New search");
        EXPECT_TRUE(idle());
    }
}

TEST_F(FindInFilesTest, CounterAndProgressFollowTheFilesExceptTheSizeCounter)
{
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        tree.add(name);
    }
    // SizeEdit holds a valid number so the BySize round gets past the check that refuses
    // unreadable size text.
    form().SizeEdit->setText("1.00");
    for (const Type type : {ByExtension, BySize}) {
        chooseType(type);
        std::vector<QString> counters;
        std::vector<int> positions;
        // Three pumps in the walk, then one before each file's test: each loop pump after the
        // first sees what the file before it left.
        search([&](int pump) {
            // Pumps 5 and 6 come after the first and second file, so each type yields two
            // snapshots.
            if (pump > 4) {
                counters.push_back(form().Label8->text());
                positions.push_back(form().ProgressBar1->value());
                EXPECT_TRUE(form().ProgressBar1->isVisibleTo(&form()));
                EXPECT_EQ(form().ProgressBar1->maximum(), 3);
                EXPECT_EQ(form().Label1->text(), "Find in 3 file(s)");
            }
        });
        // Three walk pumps plus one before each of the three files make six.
        EXPECT_EQ(pumps, 6);
        if (type == ByExtension) {
            EXPECT_EQ(counters,
                      (std::vector<QString>{"0 files be compared", "1 files be compared"}));
        } else {
            // BySize leaves the comparison counter empty, while the progress bar moves as it does
            // for ByExtension.
            EXPECT_EQ(counters, (std::vector<QString>{"", ""}));
        }
        EXPECT_EQ(positions, (std::vector<int>{0, 1}));
        // At the end both labels are cleared and the bar hidden, whatever the type.
        EXPECT_EQ(form().Label8->text(), "");
        EXPECT_EQ(form().Label1->text(), "");
        EXPECT_FALSE(form().ProgressBar1->isVisibleTo(&form()));
    }
}

TEST_F(FindInFilesTest, RowShowsTheDayTheWalkReadAlsoForAFileGoneSinceButNoneThroughABrokenLink)
{
    const QDate day(2024, 5, 17);
    for (const char* name : {"a.bmp", "b.bmp"}) {
        // Both files are stamped 23:59 local time on the day, so the date column must show that
        // day.
        TestSupport::SetLastWriteTime(
            tree.add(name), QDateTime(day, QTime(23, 59), Qt::LocalTime).toSecsSinceEpoch());
    }
    // c.bmp links to a file that does not exist, yet it is still collected by its .bmp name.
    fs::create_symlink("gone.bmp", tree.root() / "c.bmp");
    chooseType(ByExtension);
    // The walk pumps three times; the first pump of the loop removes b.bmp before its row is
    // built.
    search([&](int pump) {
        if (pump == 4) {
            fs::remove(tree.root() / "b.bmp");
        }
    });
    // b.bmp keeps its row although it was deleted, and c.bmp is listed although its target never
    // existed.
    ASSERT_EQ(rowPaths(), (std::vector<std::string>{tree.path("a.bmp"), tree.path("b.bmp"),
                                                    tree.path("c.bmp")}));
    // Row 1's date is what the walk read before b.bmp was removed; the broken link in row 2 shows
    // no date.
    EXPECT_EQ(column(0, 2), ShortDateText(day));
    EXPECT_EQ(column(1, 2), ShortDateText(day));
    EXPECT_EQ(column(2, 2), "");
    EXPECT_EQ(status(), "Search is over, found 3 file(s)");
    EXPECT_TRUE(idle());
}

TEST_F(FindInFilesTest, BySampleImageWithoutSampleAsksForOneAndStaysIdle)
{
    tree.add("a.bmp");
    chooseType(BySampleImage);
    // With no sample chosen the search is refused before the walk: zero pumps, list cleared,
    // status reset.
    search();
    EXPECT_EQ(messages, std::vector<QString>{"Choose image for comparison!"});
    EXPECT_EQ(pumps, 0);
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_EQ(status(), "New search");
    EXPECT_TRUE(idle());
}
