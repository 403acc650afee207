/*
 * Tests the search by sample image through the main window, over a tree of generated bitmaps: a
 * gradient sample, an exact copy of it in a subfolder, a copy lifted in brightness by 24, and a
 * checkerboard. Each test opens a sample, picks the Identical or Similar strength and clicks
 * Search through the fixture. It then checks the listed rows, the similarity column, the status
 * label and the idle state. The pump hook numbers each pump, so tests can read labels mid-run or
 * click Break or Exit at a chosen stage. The stages come in a fixed order: walk pumps first, then
 * thumbnail pumps, then one pump before each candidate comparison.
 */
#include "BudgetHeldByTest.h"
#include "FindInFilesFixture.h"
#include "SampleOpening.h"

#include "ConclusionUnit.h"
#include "rtl/ShortenedPath.h"

#include "BmpWriter.h"
#include "QtPrinting.h"

#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

using TestSupport::BmpPicture;
using TestSupport::EncodeBmp;

namespace {

// The values double as button indices in rg_FindImages: chooseStrength asserts that ItemIndex()
// equals the value, so Identical must stay 0 and Similar 1.
enum Strength { Identical, Similar };

// A 12 x 8 picture with colours changing across and down, so that equalization and the
// brightness steps have something to work on.
BmpPicture Gradient(int lift = 0)
{
    BmpPicture picture;
    picture.width = 12;
    picture.height = 8;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Each channel is offset by lift and clamped to 0..255, so a large lift saturates
            // instead of spilling into the next byte; e.g. value 245 with lift 24 gives 255, not
            // 269.
            const auto channel = [lift](int value) {
                return static_cast<std::uint32_t>(std::clamp(value + lift, 0, 255));
            };
            // The top byte rises 15 per column, the middle 20 per row and the low 7 per diagonal
            // step; e.g. x=11, y=7 gives 185, 180 and 186, or 209, 204 and 210 with lift 24.
            picture.pixels.push_back(channel(20 + x * 15) << 16 | channel(40 + y * 20) << 8 |
                                     channel(60 + (x + y) * 7));
        }
    }
    return picture;
}

BmpPicture Checkerboard()
{
    BmpPicture picture;
    picture.width = 12;
    picture.height = 8;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Neighbouring pixels alternate between all-white and all-black, so the picture never
            // resembles the smooth gradient at either strength and never appears in a result.
            picture.pixels.push_back((x + y) % 2 == 0 ? 0xFFFFFF : 0x000000);
        }
    }
    return picture;
}

BmpPicture TwoLevels(int bitsPerPixel)
{
    BmpPicture picture;
    picture.width = 9;
    picture.height = 6;
    picture.bitsPerPixel = bitsPerPixel;
    // A 1-bit picture stores palette indices rather than colours, so index 0 maps to black and
    // index 1 to white.
    if (bitsPerPixel == 1) {
        picture.palette = {0x000000, 0xFFFFFF};
    }
    for (int i = 0; i < picture.width * picture.height; ++i) {
        // Runs of four along the flat index follow the pattern light, dark, dark: indices 0-3 are
        // light, 4-11 dark, 12-15 light, and so on over the 54 pixels.
        const bool light = (i / 4) % 3 == 0;
        picture.pixels.push_back(bitsPerPixel == 1 ? (light ? 1U : 0U)
                                                   : (light ? 0xFFE0C0A0U : 0x80203040U));
    }
    return picture;
}

} // namespace

// A tree holding the sample, an exact copy in a subfolder, a lighter copy and an unlike
// picture; walked in the order bright.bmp, other.bmp, sample.bmp, sub/copy.bmp.
class FindBySampleTest : public FindInFilesTest {
  protected:
    void SetUp() override
    {
        FindInFilesTest::SetUp();
        chooseType(BySampleImage);
        // The sample and its copy are byte-identical, and the copy sits in a subfolder so the walk
        // has a folder entry to pass through as well.
        tree.add("sample.bmp", EncodeBmp(Gradient()));
        tree.add("sub/copy.bmp", EncodeBmp(Gradient()));
        // Lift 24 is enough to fail Identical but still reaches 91 % or more under Similar, as the
        // two strength tests show.
        tree.add("bright.bmp", EncodeBmp(Gradient(24)));
        tree.add("other.bmp", EncodeBmp(Checkerboard()));
    }

    void openSample(const std::string& name) { OpenSample(form(), tree.path(name)); }

    void chooseStrength(Strength strength)
    {
        // Clicking the button whose index equals the strength selects it; the assert stops the
        // test if the click did not take.
        QTest::mouseClick(form().rg_FindImages->Button(strength), Qt::LeftButton);
        ASSERT_EQ(form().rg_FindImages->ItemIndex(), strength);
    }

    std::vector<QString> similarities()
    {
        std::vector<QString> texts;
        for (int row = 0; row < form().ListView1->ListItemCount(); ++row) {
            // Column 3 holds the similarity text, such as "100 %".
            texts.push_back(column(row, 3));
        }
        return texts;
    }

    // Besides idle(), a finished search must hide the progress bar and the comparison line Label7,
    // and clear the count, file and counter labels.
    void expectEndedAndIdle()
    {
        EXPECT_TRUE(idle());
        EXPECT_FALSE(form().ProgressBar1->isVisibleTo(&form()));
        EXPECT_FALSE(form().Label7->isVisibleTo(&form()));
        EXPECT_EQ(form().Label1->text(), "");
        EXPECT_EQ(form().Label6->text(), "");
        EXPECT_EQ(form().Label8->text(), "");
    }
};

TEST_F(FindBySampleTest, SearchBeforeAnySampleAsksForOne)
{
    // pumps stays 0 because the missing sample is caught before the walk starts.
    search();
    EXPECT_EQ(messages, std::vector<QString>{"Choose image for comparison!"});
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_EQ(status(), "New search");
    EXPECT_EQ(pumps, 0);
    EXPECT_TRUE(idle());
}

TEST_F(FindBySampleTest, IdenticalFindsTheSampleAndItsCopyAtOneHundred)
{
    openSample("sample.bmp");
    search();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(rowPaths(),
              (std::vector<std::string>{tree.path("sample.bmp"), tree.path("sub/copy.bmp")}));
    EXPECT_EQ(similarities(), (std::vector<QString>{"100 %", "100 %"}));
    // Column 4 holds "-" for a search by sample.
    EXPECT_EQ(column(0, 4), "-");
    EXPECT_EQ(status(), "Search is over, found 2 file(s)");
    // The last row is selected (index 1 of two), and its picture is loaded into the preview view.
    EXPECT_EQ(form().ListView1->ItemIndex(), 1);
    EXPECT_FALSE(form().ImageEnView2->HasNoImage());
    expectEndedAndIdle();
}

TEST_F(FindBySampleTest, SimilarFindsTheSampleTheCopyAndTheLighterCopyAtNinetyOneOrMore)
{
    openSample("sample.bmp");
    chooseStrength(Similar);
    search();
    EXPECT_EQ(rowPaths(),
              (std::vector<std::string>{tree.path("bright.bmp"), tree.path("sample.bmp"),
                                        tree.path("sub/copy.bmp")}));
    for (const QString& text : similarities()) {
        ASSERT_TRUE(text.endsWith(" %")) << text.toStdString();
        // chopped(2) drops the " %" suffix before parsing; all three rows, the lighter copy among
        // them, must reach 91.
        EXPECT_GE(text.chopped(2).toInt(), 91) << text.toStdString();
    }
    EXPECT_EQ(status(), "Search is over, found 3 file(s)");
    expectEndedAndIdle();
}

TEST_F(FindBySampleTest, OneBitAndThirtyTwoBitSamplesFindTheirOwnFileAtEitherStrength)
{
    for (const int bits : {1, 32}) {
        TestSupport::SandboxTree folder;
        folder.add("own.bmp", EncodeBmp(TwoLevels(bits)));
        // Each pass gets its own one-file folder, so only own.bmp can be listed.
        chooseFolder(folder.root().string());
        OpenSample(form(), folder.path("own.bmp"));
        for (const Strength strength : {Identical, Similar}) {
            chooseStrength(strength);
            search();
            EXPECT_EQ(rowPaths(), std::vector<std::string>{folder.path("own.bmp")})
                << bits << " bits, strength " << strength;
            EXPECT_EQ(similarities(), std::vector<QString>{"100 %"})
                << bits << " bits, strength " << strength;
        }
        // Resets the strength so the next bit depth starts from Identical, just as the first pass
        // did.
        chooseStrength(Identical);
    }
}

TEST_F(FindBySampleTest, EachSearchComparesWithTheUnchangedSample)
{
    openSample("sample.bmp");
    search();
    const std::vector<std::string> identicalRows = rowPaths();
    ASSERT_EQ(identicalRows.size(), 2U);

    // "Similar" equalizes the reference in place; the next "Identical" search starts afresh.
    chooseStrength(Similar);
    search();
    chooseStrength(Identical);
    search();
    EXPECT_EQ(rowPaths(), identicalRows);

    // A duplicate image search in between loads its own references into the reference view.
    QTest::mouseClick(form().bt_FindDuplicate, Qt::LeftButton);
    // Two fixed choices on the duplicate page make its own search; that search lists three files
    // in one block.
    form().rg_SearchDuplicate->setItemIndex(3);
    form().rg_ImagesDuplicate->setItemIndex(1);
    QTest::mouseClick(form().bt_SearchDuplicate, Qt::LeftButton);
    EXPECT_EQ(status(), "Search is over, found 3 file(s), in 1 block(s)");
    // Switches back to the find-in-files page; the search must then still list exactly the sample
    // and its copy at 100 %.
    QTest::mouseClick(form().bt_FindInFiles, Qt::LeftButton);
    search();
    EXPECT_EQ(rowPaths(), identicalRows);
    EXPECT_EQ(similarities(), (std::vector<QString>{"100 %", "100 %"}));
}

TEST_F(FindBySampleTest, AFolderWithoutBitmapsComparesNothing)
{
    openSample("sample.bmp");
    const TestSupport::SandboxTree empty{"a/", "b/c.txt", "d.bmp.txt"};
    chooseFolder(empty.root().string());
    search();
    // No thumbnails are loaded, yet the sample stays in the reference view.
    EXPECT_EQ(form().ImageEnMView1->ThumbnailCount(), 0);
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_EQ(status(), "No search results");
    EXPECT_FALSE(form().ImageEnView1->HasNoImage());
    expectEndedAndIdle();
}

TEST_F(FindBySampleTest, LabelsShowTheCountTheFileAndTheComparedNumberWhileItRuns)
{
    openSample("sample.bmp");
    // Five walk entries (the subfolder's own among them), four thumbnails, four comparisons.
    struct Seen {
        QString status, count, comparing, counter;
        bool comparisonLine;
    };
    std::vector<Seen> seen;
    search([&](int) {
        seen.push_back({status(), form().Label1->text(), form().Label6->text(),
                        form().Label8->text(), form().Label7->isVisibleTo(&form())});
    });
    // 13 pumps in all: seen[0..4] are the walk, seen[5..8] the thumbnails and seen[9..12] the
    // comparisons. In walk order these are bright.bmp, other.bmp, sample.bmp and sub/copy.bmp.
    ASSERT_EQ(pumps, 13);
    EXPECT_EQ(seen[0].status, "Data preparation...");
    EXPECT_EQ(seen[5].status, "Images preparation...");
    EXPECT_EQ(seen[5].count, "");
    EXPECT_FALSE(seen[5].comparisonLine);
    for (int k = 0; k < 4; ++k) {
        const Seen& atCandidate = seen[static_cast<std::size_t>(9 + k)];
        EXPECT_EQ(atCandidate.status, "Search by sample image...");
        EXPECT_EQ(atCandidate.count, "Find in 4 image(s)");
        EXPECT_TRUE(atCandidate.comparisonLine);
        // The pump comes before the candidate's own steps: the labels still show the one before.
        EXPECT_EQ(atCandidate.counter,
                  k == 0 ? QString() : QString("%1 images be compared").arg(k));
    }
    // seen[12] is the pump before sub/copy.bmp, so Label6 still shows sample.bmp, shortened to the
    // label's width.
    EXPECT_EQ(seen[12].comparing, ShortenPathToWidth(tree.path("sample.bmp"), form().Label6->font(),
                                                     form().Label6->width()));
    expectEndedAndIdle();
}

TEST_F(FindBySampleTest, BreakReportsWhatWasFoundAtEachStage)
{
    openSample("sample.bmp");
    const struct {
        int pump;
        const char* status;
        int rows;
    } cases[] = {
        {2, "Search aborted! No search results", 0}, // walk, a file collected
        {7, "Search aborted! No search results", 0}, // thumbnails
        {10, "Search aborted! Found 0 file(s)", 0},  // after bright.bmp, no row yet
        {12, "Search aborted! Found 1 file(s)", 1},  // after sample.bmp
    };
    for (const auto& c : cases) {
        searchWithBreakAt(c.pump);
        EXPECT_EQ(status(), c.status) << c.pump;
        EXPECT_EQ(form().ListView1->ListItemCount(), c.rows) << c.pump;
        // With no rows the expected index is -1, meaning nothing is selected.
        EXPECT_EQ(form().ListView1->ItemIndex(), c.rows - 1) << c.pump;
        expectEndedAndIdle();
    }
    // The walk stopped before it collected anything.
    const TestSupport::SandboxTree folders{"a/", "b/x.bmp"};
    chooseFolder(folders.root().string());
    // Breaking at the first walk pump over folders and one nested bitmap leaves the plain status
    // and loads no thumbnails.
    searchWithBreakAt(1);
    EXPECT_EQ(status(), "Search aborted!");
    EXPECT_EQ(form().ImageEnMView1->ThumbnailCount(), 0);
    EXPECT_TRUE(idle());
}

TEST_F(FindBySampleTest, CloseRequestDuringTheComparisonsEndsAfterTheCurrentOneAndCloses)
{
    openSample("sample.bmp");
    bool waitWindowShown = false;
    search([&](int pump) {
        // Pump 12 comes before sub/copy.bmp. No further pump follows, only sample.bmp is listed,
        // and the normal status text is shown rather than an abort.
        if (pump == 12) {
            QTest::mouseClick(form().bt_Exit, Qt::LeftButton);
            waitWindowShown = ConclusionUnit::ConclusionForm->isVisible();
        }
    });
    EXPECT_TRUE(waitWindowShown);
    EXPECT_EQ(pumps, 12);
    EXPECT_EQ(form().ListView1->ListItemCount(), 1);
    EXPECT_EQ(status(), "Search is over, found 1 file(s)");
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(ConclusionUnit::ConclusionForm->isVisible());
    EXPECT_TRUE(MainUnit::SearchStopped);
    EXPECT_FALSE(MainUnit::SearchAborted);
}

TEST_F(FindBySampleTest, CloseRequestWhileThumbnailsLoadEndsAfterTheCurrentThumbnailAndCloses)
{
    openSample("sample.bmp");
    search([&](int pump) {
        if (pump == 6) {
            // Calls the handler directly instead of clicking; pump 6 falls during the thumbnail
            // stage, so no comparison has run yet.
            form().bt_ExitClick();
        }
    });
    EXPECT_EQ(pumps, 6);
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_EQ(status(), "No search results");
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(ConclusionUnit::ConclusionForm->isVisible());
}

TEST_F(FindBySampleTest, BreakOrCloseWhileAThumbnailWaitsForItsPictureEndsTheSearch)
{
    openSample("sample.bmp");
    // The budget object lives across both searches; a break and a close at the thumbnail pump must
    // each end the search, and Held() is checked after both.
    const BudgetHeldByTest budget;
    searchWithBreakAt(6);
    EXPECT_EQ(status(), "Search aborted! No search results");
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    expectEndedAndIdle();
    EXPECT_TRUE(form().isVisible());

    search([&](int pump) {
        if (pump == 6) {
            form().bt_ExitClick();
        }
    });
    EXPECT_EQ(status(), "No search results");
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(ConclusionUnit::ConclusionForm->isVisible());
    EXPECT_TRUE(budget.Held());
}
