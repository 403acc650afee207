/*
 * Drives the main window's Open Image flow through the image file dialog, then checks what
 * choosing a sample or cancelling does to the window and to the shared result stores. SetUp clicks
 * button 4 of the find-files group so the Open Image panel that OpenSample needs is shown. It then
 * writes two bitmaps into a sandbox tree: a small sample under long folder names and a one-pixel
 * picture beside the root. leaveEarlierResults imitates what a finished search leaves, so each
 * test can see whether opening clears that state or keeps it.
 */
#include "MainWindowFixture.h"
#include "SampleOpening.h"
#include "SaveDialogUnit.h"

#include "rtl/ShortenedPath.h"

#include "BmpWriter.h"
#include "Sandbox.h"

#include <QFontMetrics>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MainUnit;
using SaveDialogUnit::SaveDialogForm;
using TestSupport::Rgb24;
using TestSupport::SandboxTree;
using TestSupport::WriteBmp;

namespace {

// Every pixel of two pictures, and their sizes and formats, alike.
bool SamePicture(const TIEBitmap& a, const TIEBitmap& b)
{
    // Sizes and pixel format are compared first, so the pixel loop below never reads past the edge
    // of the smaller picture.
    if (a.BitmapWidth() != b.BitmapWidth() || a.BitmapHeight() != b.BitmapHeight() ||
        a.PixelFormatOfBitmap() != b.PixelFormatOfBitmap()) {
        return false;
    }
    // Compares row by row; the first differing pixel returns false.
    for (int y = 0; y < a.BitmapHeight(); ++y) {
        for (int x = 0; x < a.BitmapWidth(); ++x) {
            if (a.PixelColor(x, y) != b.PixelColor(x, y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class OpenImageTest : public MainWindowTest {
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QTest::mouseClick(form().rg_FindFiles->Button(4), Qt::LeftButton);
        // Long folder names, so the sample's path is wider than the label above the sample.
        samplePath = tree.path("a-folder-with-a-rather-long-name/and-another-one-below-it/"
                               "sample.bmp");
        // Two rows of four distinct pixels. The last pixel of the second row is the one the open
        // test finds again in the bottom-right corner of the scaled sample.
        WriteBmp(samplePath, Rgb24({{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
                                    {0x000000, 0x808080, 0x123456, 0xABCDEF}}));
        // A one-pixel picture. It serves as the earlier search's result and as the file a
        // cancelled dialog would have opened.
        otherPath = tree.path("other.bmp");
        WriteBmp(otherPath, Rgb24({{0x102030}}));
    }

    // The state a search leaves behind: a row, a status, collected paths and thumbnails.
    void leaveEarlierResults()
    {
        // Leaves one list row, a finished-search caption, one collected path and one thumbnail
        // slot, all from otherPath.
        form().ListView1->SetItemCaption(form().ListView1->AddListItem(), otherPath);
        form().Label4->setCaption("Search is over, found 1 file(s)");
        FoundPaths->push_back(otherPath);
        const int entry = form().ImageEnMView1->AppendThumbnailSlot();
        form().ImageEnMView1->LoadThumbnailFromFile(entry, otherPath);
    }

    // Owns the sandbox folder; samplePath and otherPath are absolute paths inside it.
    SandboxTree tree;
    std::string samplePath;
    std::string otherPath;
};

TEST_F(OpenImageTest, TheDialogIsShownInItsOpenPartEveryTime)
{
    // The dialog is first put into its save look: taller, with the save caption and the open-part
    // buttons hidden. Even a cancelled open must reset the height to 352, the caption and both
    // buttons.
    SaveDialogForm->resize(SaveDialogForm->width(), 507);
    SaveDialogForm->DrawPanel->setCaption("Save Image Dialog");
    SaveDialogForm->bt_CancelOpen->setVisible(false);
    SaveDialogForm->bt_OpenImage->setVisible(false);
    OpenSample(form(), samplePath, false);
    EXPECT_EQ(SaveDialogForm->height(), 352);
    EXPECT_EQ(SaveDialogForm->DrawPanel->Caption(), "Open Image");
    EXPECT_FALSE(SaveDialogForm->bt_CancelOpen->isHidden());
    EXPECT_FALSE(SaveDialogForm->bt_OpenImage->isHidden());
}

TEST_F(OpenImageTest, OpenLoadsTheSampleThumbnailAndStartsANewSearch)
{
    leaveEarlierResults();
    // A picture is placed in ImageEnView4 so the test can see that opening blanks this view too.
    child<TImageEnView>("ImageEnView4")->ViewIEBitmap() = TIEBitmap(3, 3, ie24RGB);
    OpenSample(form(), samplePath);

    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    EXPECT_EQ(form().Label4->Caption(), "New search");
    EXPECT_TRUE(FoundPaths->empty());
    EXPECT_TRUE(form().ImageEnView2->HasNoImage());
    EXPECT_TRUE(child<TImageEnView>("ImageEnView4")->HasNoImage());

    // The sample is entry 0 of the store, fitted to 100 x 50, and the reference is its copy.
    ASSERT_EQ(form().ImageEnMView1->ThumbnailCount(), 1);
    const TIEBitmap& sample = form().ImageEnView1->ViewIEBitmap();
    // The 4 x 2 sample has the same 2:1 ratio as 100 x 50, so it fills the thumbnail. Its last
    // pixel, (3, 1), lands at (99, 49).
    EXPECT_EQ(sample.BitmapWidth(), 100);
    EXPECT_EQ(sample.BitmapHeight(), 50);
    EXPECT_EQ(sample.PixelColor(99, 49), MakeColorBGR(0xAB, 0xCD, 0xEF));
    EXPECT_TRUE(SamePicture(sample, form().ImageEnMView1->ThumbnailBitmap(0).Pixels()));
    EXPECT_TRUE(SamePicture(sample, child<TImageEnView>("ImageEnView3")->ViewIEBitmap()));

    // The label shows the sample path shortened to the label's pixel width. The long folder names
    // force the leading folders to collapse into "...", and the result must still fit the label.
    const QString shown = form().Label10->text();
    EXPECT_EQ(shown,
              ShortenPathToWidth(samplePath, form().Label10->font(), form().Label10->width()));
    EXPECT_TRUE(shown.startsWith("/.../")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("/sample.bmp")) << shown.toStdString();
    EXPECT_LE(QFontMetrics(form().Label10->font()).horizontalAdvance(shown),
              form().Label10->width());
}

TEST_F(OpenImageTest, CancelChangesNothingWithOrWithoutAnEarlierSample)
{
    // Runs twice. In the first pass no sample was ever opened, so the sample view stays empty. In
    // the second pass a sample was opened, and that sample must survive the cancel.
    for (const bool earlierSample : {false, true}) {
        if (earlierSample) {
            OpenSample(form(), samplePath);
        }
        leaveEarlierResults();
        // Copies are taken before cancelling, because the views are compared with them afterwards.
        const TIEBitmap sampleBefore = form().ImageEnView1->ViewIEBitmap();
        const TIEBitmap referenceBefore = child<TImageEnView>("ImageEnView3")->ViewIEBitmap();
        const QString pathBefore = form().Label10->text();
        const int thumbnailsBefore = form().ImageEnMView1->ThumbnailCount();

        OpenSample(form(), otherPath, false);

        EXPECT_EQ(form().ImageEnView1->HasNoImage(), !earlierSample);
        EXPECT_TRUE(SamePicture(form().ImageEnView1->ViewIEBitmap(), sampleBefore));
        EXPECT_TRUE(
            SamePicture(child<TImageEnView>("ImageEnView3")->ViewIEBitmap(), referenceBefore));
        EXPECT_EQ(form().Label10->text(), pathBefore);
        EXPECT_EQ(form().ListView1->ListItemCount(), 1);
        EXPECT_EQ(form().Label4->Caption(), "Search is over, found 1 file(s)");
        EXPECT_EQ(std::vector<std::string>(FoundPaths->begin(), FoundPaths->end()),
                  std::vector<std::string>{otherPath});
        EXPECT_EQ(form().ImageEnMView1->ThumbnailCount(), thumbnailsBefore);

        // Clears the list and the paths so the next pass's leaveEarlierResults again leaves
        // exactly one row and one path. The thumbnails stay, which is why their count is compared
        // with the count taken before the cancel.
        form().ListView1->Clear();
        FoundPaths->clear();
    }
}
