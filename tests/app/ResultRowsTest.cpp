#include "FindInFilesFixture.h"

#include "BmpWriter.h"

#include "application/Application.h"
#include "application/BackgroundWork.h"
#include "imaging/TImageEnIO.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Pictures told apart by their width.
constexpr int WidthOfA = 2;
constexpr int WidthOfB = 3;
constexpr int WidthOfC = 5;

} // namespace

class ResultRowsTest : public FindInFilesTest {
  protected:
    void SetUp() override
    {
        FindInFilesTest::SetUp();
        TestSupport::WriteBmp(tree.root() / "a.bmp", TestSupport::Filled(WidthOfA, 2, 0xff0000));
        TestSupport::WriteBmp(tree.root() / "b.bmp", TestSupport::Filled(WidthOfB, 2, 0x00ff00));
        TestSupport::WriteBmp(tree.root() / "c.bmp", TestSupport::Filled(WidthOfC, 2, 0x0000ff));
        chooseType(ByExtension);
        search();
    }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        TListView* list = form().ListView1;
        const QRect place = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, place.center());
    }

    int previewWidth()
    {
        waitForPreview();
        return form().ImageEnView2->ViewIEBitmap().BitmapWidth();
    }
    // Every load of the preview draws it anew once.
    std::uint64_t previewDrawings()
    {
        waitForPreview();
        return form().ImageEnView2->Redisplays();
    }
    // The search again, up to where the picture of its last row is read and waits for the
    // window's event loop to be shown.
    void searchUntilPreviewRead()
    {
        QTest::mouseClick(form().bt_Find, Qt::LeftButton);
        WaitForWorkBesideWindow();
        ASSERT_TRUE(form().ImageEnView2->ViewIO().Loading());
    }
};

TEST_F(ResultRowsTest, RowHoldsPathSizeDateAndTheSearchsTwoTexts)
{
    ASSERT_EQ(form().ListView1->ListItemCount(), 3);
    const std::string a = tree.path("a.bmp");
    EXPECT_EQ(form().ListView1->ItemCaption(0), a);
    EXPECT_EQ(column(0, 1), QString("%1 Byte(s)").arg(fs::file_size(a)));
    EXPECT_EQ(column(0, 2), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_EQ(column(0, 3), "-");
    EXPECT_EQ(column(0, 4), "-");
}

TEST_F(ResultRowsTest, SearchEndSelectsAndPreviewsTheLastRow)
{
    EXPECT_EQ(form().ListView1->ItemIndex(), 2);
    EXPECT_EQ(form().ListView1->SelectedCount(), 1);
    EXPECT_EQ(previewWidth(), WidthOfC);
}

TEST_F(ResultRowsTest, PreviewShowsTheFirstSelectedRowInListOrder)
{
    clickRow(1);
    EXPECT_EQ(previewWidth(), WidthOfB);
    // Adding a row further down keeps the upper one shown; adding one above shows that one.
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(previewWidth(), WidthOfB);
    clickRow(0, Qt::ControlModifier);
    EXPECT_EQ(previewWidth(), WidthOfA);
    // Taking a row out of the selection changes nothing.
    clickRow(0, Qt::ControlModifier);
    EXPECT_EQ(form().ListView1->ItemIndex(), 1);
    EXPECT_EQ(previewWidth(), WidthOfA);
}

TEST_F(ResultRowsTest, SelectAndPreviewRowKeepsTheRowsSelectedBefore)
{
    form().SelectAndPreviewRow(0);
    EXPECT_EQ(form().ListView1->SelectedCount(), 2);
    EXPECT_EQ(previewWidth(), WidthOfA);
}

TEST_F(ResultRowsTest, SelectingEveryRowOfOnePictureLoadsThePreviewOnce)
{
    // Many rows of one picture between a and c: links to b.
    for (int k = 0; k < 40; ++k) {
        fs::create_hard_link(tree.root() / "b.bmp",
                             tree.root() / ("b" + std::to_string(k) + ".bmp"));
    }
    search();
    ASSERT_EQ(form().ListView1->ListItemCount(), 43);
    clickRow(1);
    ASSERT_EQ(previewWidth(), WidthOfB);

    std::uint64_t before = previewDrawings();
    QTest::keyClick(form().ListView1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form().ListView1->SelectedCount(), 43);
    EXPECT_EQ(previewWidth(), WidthOfA);
    EXPECT_EQ(previewDrawings(), before + 1);

    // Rows below the first selected one coming and going leave the preview as it is.
    before = previewDrawings();
    clickRow(5, Qt::ControlModifier);
    clickRow(5, Qt::ControlModifier);
    EXPECT_EQ(previewDrawings(), before);
    EXPECT_EQ(previewWidth(), WidthOfA);
}

TEST_F(ResultRowsTest, PreviewReadsTheFirstSelectedFileAgainOnceItHasChanged)
{
    clickRow(0);
    clickRow(1, Qt::ControlModifier);
    ASSERT_EQ(previewWidth(), WidthOfA);
    clickRow(1, Qt::ControlModifier);
    TestSupport::WriteBmp(tree.root() / "a.bmp", TestSupport::Filled(WidthOfC, 2, 0xff0000));
    clickRow(1, Qt::ControlModifier);
    EXPECT_EQ(previewWidth(), WidthOfC);
}

TEST_F(ResultRowsTest, PreviewIsReadAgainAfterItWasBlanked)
{
    clickRow(0);
    form().BlankPreview();
    clickRow(1, Qt::ControlModifier);
    EXPECT_EQ(previewWidth(), WidthOfA);
}

TEST_F(ResultRowsTest, SelectionMadeWhileThePreviewIsReadWins)
{
    searchUntilPreviewRead();
    clickRow(0);
    const std::uint64_t drawn = form().ImageEnView2->Redisplays();
    EXPECT_EQ(previewWidth(), WidthOfA);
    // The last row's picture, read first, is never drawn.
    EXPECT_EQ(previewDrawings(), drawn + 1);
}

TEST_F(ResultRowsTest, SearchStartedWhileThePreviewIsReadNeverShowsIt)
{
    searchUntilPreviewRead();
    bool previewedDuringSearch = false;
    search([&](int) { previewedDuringSearch |= !form().ImageEnView2->HasNoImage(); });
    EXPECT_FALSE(previewedDuringSearch);
    EXPECT_EQ(previewWidth(), WidthOfC);
}

TEST_F(ResultRowsTest, FileRewrittenWhileThePreviewIsReadIsShownAsItIsNow)
{
    searchUntilPreviewRead();
    TestSupport::WriteBmp(tree.root() / "c.bmp", TestSupport::Filled(WidthOfB, 2, 0x0000ff));
    EXPECT_EQ(previewWidth(), WidthOfB);
}

TEST_F(ResultRowsTest, ClosingWhileThePreviewIsReadLeavesItBlank)
{
    searchUntilPreviewRead();
    CloseForm(&form());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(form().ImageEnView2->ViewIO().Loading());
    EXPECT_TRUE(form().ImageEnView2->HasNoImage());
}

// A picture handed to a destroyed preview, or its event left behind, is caught by the address
// sanitizer of the test builds.
TEST_F(ResultRowsTest, WindowsDestroyedWhileThePreviewIsReadLeaveNothingBehind)
{
    // Destroyed while the picture may still be read, then once it is read.
    for (const bool read : {false, true}) {
        if (read) {
            FindInFilesTest::SetUp();
            chooseType(ByExtension);
        }
        QTest::mouseClick(form().bt_Find, Qt::LeftButton);
        if (read) {
            WaitForWorkBesideWindow();
        }
        DestroyAppForms();
        WaitForWorkBesideWindow();
        QCoreApplication::sendPostedEvents();
    }
}
