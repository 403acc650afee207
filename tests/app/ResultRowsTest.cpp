#include "FindInFilesFixture.h"

#include "BmpWriter.h"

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

    int previewWidth() { return form().ImageEnView2->ViewIEBitmap().BitmapWidth(); }
    // Every load of the preview draws it anew once.
    std::uint64_t previewDrawings() { return form().ImageEnView2->Redisplays(); }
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
