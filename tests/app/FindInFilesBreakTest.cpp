/*
 * Tests Break and Exit requests during a search by extension over five bitmaps, pinned to pump
 * numbers: pumps 1-5 come from the walk, and pumps 6-10 each come before one file's test. Break
 * leaves the window open with an aborted status and the rows found so far, with the last one
 * selected. An exit request lets the current step finish, then shows the normal status text and
 * hides the window. A second exit request while winding down does not hide the window early or
 * release the found-path list before the search ends.
 */
#include "FindInFilesFixture.h"

#include "ConclusionUnit.h"

#include <QTest>

#include <string>
#include <vector>

// Five files in the search folder: the walk pumps at pumps 1 to 5, the loop before each file's
// test at pumps 6 to 10.
class FindInFilesBreakTest : public FindInFilesTest {
  protected:
    void SetUp() override
    {
        FindInFilesTest::SetUp();
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"}) {
            // Adding the files with no content is enough, because the search by extension looks
            // only at names.
            tree.add(name);
        }
        chooseType(ByExtension);
    }

    void expectAbortedAndIdle()
    {
        EXPECT_TRUE(idle());
        EXPECT_FALSE(form().ProgressBar1->isVisibleTo(&form()));
        EXPECT_EQ(form().Label1->text(), "");
        EXPECT_EQ(form().Label8->text(), "");
        EXPECT_TRUE(form().isVisible());
    }
};

TEST_F(FindInFilesBreakTest, BreakInTheLoopAfterKRowsReportsThemAndPreviewsTheLast)
{
    for (const int k : {1, 3, 5}) {
        // The pump before the test of file k - 1 is number 5 + k.
        searchWithBreakAt(5 + k);
        EXPECT_EQ(form().ListView1->ListItemCount(), k) << k;
        EXPECT_EQ(status(), QString("Search aborted! Found %1 file(s)").arg(k)) << k;
        EXPECT_EQ(form().ListView1->ItemIndex(), k - 1) << k;
        expectAbortedAndIdle();
    }
}

TEST_F(FindInFilesBreakTest, BreakDuringTheWalkStillTestsTheFirstCollectedFile)
{
    searchWithBreakAt(2);
    // At the second walk pump only a.bmp and b.bmp have been collected, and one more pump follows
    // while a.bmp is tested.
    EXPECT_EQ(foundPaths(), (std::vector<std::string>{tree.path("a.bmp"), tree.path("b.bmp")}));
    // Pump 3 is the loop pump before a.bmp, whose test still runs after the break.
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(rowPaths(), std::vector<std::string>{tree.path("a.bmp")});
    EXPECT_EQ(status(), "Search aborted! Found 1 file(s)");
    expectAbortedAndIdle();

    // By a name that no file has, that first test adds no row.
    chooseType(ByName);
    form().FileNameEdit->setText("zzz");
    searchWithBreakAt(2);
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_EQ(status(), "Search aborted! Found 0 file(s)");
    expectAbortedAndIdle();
}

TEST_F(FindInFilesBreakTest, BreakDuringTheWalkWithNothingCollectedLeavesItsOwnText)
{
    const TestSupport::SandboxTree folders{"a/", "b/", "c/x.txt"};
    chooseFolder(folders.root().string());
    // The first walk pump comes before any file is collected, so the status has no count and the
    // preview stays empty.
    searchWithBreakAt(1);
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(status(), "Search aborted!");
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_TRUE(form().ImageEnView2->HasNoImage());
    expectAbortedAndIdle();
}

TEST_F(FindInFilesBreakTest, CloseRequestDuringTheWalkEndsWithTheNormalTextsAndCloses)
{
    QString statusAtClose;
    bool waitWindowShown = false;
    search([&](int pump) {
        if (pump == 2) {
            QTest::mouseClick(form().bt_Exit, Qt::LeftButton);
            waitWindowShown = ConclusionUnit::ConclusionForm->isVisible();
        }
    });
    EXPECT_TRUE(waitWindowShown);
    // The walk ends at the next pump after the exit request, and a.bmp is still tested; once the
    // window closes, FoundPaths has been released.
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(status(), "Search is over, found 1 file(s)");
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(ConclusionUnit::ConclusionForm->isVisible());
    EXPECT_EQ(MainUnit::FoundPaths, nullptr);
    EXPECT_TRUE(MainUnit::SearchStopped);
    EXPECT_FALSE(MainUnit::SearchAborted);
}

TEST_F(FindInFilesBreakTest, CloseRequestDuringTheLoopFinishesTheFileAndCloses)
{
    search([&](int pump) {
        if (pump == 7) {
            form().bt_ExitClick();
        }
    });
    // An exit request at pump 7 lets b.bmp finish its test, so two rows are listed and no further
    // pump follows.
    EXPECT_EQ(pumps, 7);
    EXPECT_EQ(form().ListView1->ListItemCount(), 2);
    EXPECT_EQ(status(), "Search is over, found 2 file(s)");
    EXPECT_FALSE(form().isVisible());
}

TEST_F(FindInFilesBreakTest, SecondCloseRequestWhileWindingDownKeepsTheListsAlive)
{
    search([&](int pump) {
        // Both requests arrive before the search ends; the window must stay visible and FoundPaths
        // alive until it does.
        if (pump == 2 || pump == 3) {
            form().bt_ExitClick();
            EXPECT_TRUE(form().isVisible()) << pump;
            EXPECT_NE(MainUnit::FoundPaths, nullptr) << pump;
        }
    });
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(status(), "Search is over, found 1 file(s)");
    EXPECT_FALSE(form().isVisible());
}

TEST_F(FindInFilesBreakTest, BreakAndCloseTogetherEndThroughTheAbortAndClose)
{
    search([&](int pump) {
        if (pump == 7) {
            QTest::mouseClick(form().bt_Break, Qt::LeftButton);
            form().bt_ExitClick();
        }
    });
    // Break wins the status text and the exit request still closes the window; SearchAborted ends
    // up false.
    EXPECT_EQ(status(), "Search aborted! Found 2 file(s)");
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(MainUnit::SearchAborted);
}
