/*
 * Tests of the duplicate search by images, run through the main form: each test writes small BMP
 * files (or broken bytes) into the test tree, runs a search at the "Identical" or "Similar"
 * strength, and checks the list rows, the similarity column, the status line and the progress
 * labels. Hooks installed before the search watch or disturb it. The pump hook runs at each
 * message pump, the message box hook collects error texts, the picture load hook can make loads
 * throw, and ClickOnceWhen presses a button once its condition first holds. The picture helpers
 * vary the gray by known amounts, so which files match can be worked out beforehand.
 */
#include "DuplicateSearchFixture.h"

#include "BudgetHeldByTest.h"

#include "BmpWriter.h"
#include "ConclusionUnit.h"
#include "HostileBmp.h"

#include "application/Application.h"
#include "imaging/PictureLoading.h"

#include <algorithm>
#include <atomic>
#include <new>

using namespace MainUnit;

namespace {

// A 10 x 10 picture of gray 100 whose top rows are gray 101: each such row moves the gray
// mean by 0.1, so a picture matches "Identical" (a score of at least 9990) those that differ
// from it by at most two rows.
std::string GrayPicture(int rowsOf101)
{
    std::vector<std::vector<std::uint32_t>> rows;
    for (int row = 0; row < 10; ++row) {
        // 0x656565 holds 101 in each channel and 0x646464 holds 100, so GrayPicture(2) has a mean
        // of (20 × 101 + 80 × 100) / 100 = 100.2.
        rows.emplace_back(10, row < rowsOf101 ? 0x656565U : 0x646464U);
    }
    return TestSupport::EncodeBmp(TestSupport::Rgb24(rows));
}

// Black and white alternate with the parity of row + column, so its mean is far from the gray
// pictures; the tests use it as the file that matches nothing.
std::string Checkerboard()
{
    std::vector<std::vector<std::uint32_t>> rows;
    for (int row = 0; row < 10; ++row) {
        rows.emplace_back();
        for (int column = 0; column < 10; ++column) {
            rows.back().push_back((row + column) % 2 == 0 ? 0xFFFFFFU : 0x000000U);
        }
    }
    return TestSupport::EncodeBmp(TestSupport::Rgb24(rows));
}

// A 10 x 10 picture whose columns run from dark to light, with the top rows lightened.
std::string Gradient(int lightenedRows, std::uint32_t step)
{
    std::vector<std::vector<std::uint32_t>> rows;
    for (int row = 0; row < 10; ++row) {
        rows.emplace_back();
        for (int column = 0; column < 10; ++column) {
            // Columns 0 to 9 give grays 0 to 225 in steps of 25.
            std::uint32_t gray = static_cast<std::uint32_t>(column) * 25U;
            if (row < lightenedRows) {
                // With step 30 the last column gives 225 + 30 = 255, just at the clamp; column 8
                // gives 230.
                gray = std::min<std::uint32_t>(255U, gray + step);
            }
            // Multiplying by 0x010101 repeats the gray in all three channels.
            rows.back().push_back(gray * 0x010101U);
        }
    }
    return TestSupport::EncodeBmp(TestSupport::Rgb24(rows));
}

// A file name inside the tree and its raw bytes, which need not form a readable picture.
struct PictureFile {
    std::string name;
    std::string bytes;
};

} // namespace

class DuplicateImagesTest : public DuplicateSearchTest {
  protected:
    void MakePictures(const std::vector<PictureFile>& files)
    {
        // Each call starts from MakeTree with no entries before adding the pictures, which the
        // looping tests call once per case.
        MakeTree({});
        for (const PictureFile& file : files) {
            tree->add(file.name, file.bytes);
        }
    }

    void SearchImages(bool similar = false)
    {
        // Item 0 picks the "Identical" strength and item 1 "Similar".
        form().rg_ImagesDuplicate->setItemIndex(similar ? 1 : 0);
        Search(ByImages);
    }

    std::vector<QString> Similarities()
    {
        std::vector<QString> similarities;
        // Column 3 of each list row holds its similarity.
        for (int row = 0; row < form().ListView1->ListItemCount(); ++row) {
            similarities.push_back(Column(row, 3));
        }
        return similarities;
    }

    // The status text shown during the comparison phase; the hooks act only while it is shown, not
    // during the walk or the image preparation.
    bool Comparing() { return Status() == "Search by images..."; }
};

TEST_F(DuplicateImagesTest, CopiesOfOnePictureFormOneBlock)
{
    MakePictures({{"a.bmp", GrayPicture(0)}, {"b.bmp", GrayPicture(0)}, {"c.bmp", GrayPicture(0)}});
    std::vector<QString> counters;
    std::vector<QString> comparedWith;
    // Labels are read only during comparisons, so the counts below hold one entry per pump of the
    // comparison phase.
    SetPumpHook([&] {
        if (Comparing()) {
            counters.push_back(form().Label8->text());
            comparedWith.push_back(form().Label6->text());
            EXPECT_EQ(form().Label1->text(), "Find in 3 image(s)");
            EXPECT_TRUE(shown("Label7"));
            // The preview shows the first file's picture.
            EXPECT_FALSE(form().ImageEnView2->HasNoImage());
        }
    });
    SearchImages();

    const std::vector<DuplicateRow> expected = {{"a.bmp", "1"}, {"b.bmp", "1"}, {"c.bmp", "1"}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Similarities(), (std::vector<QString>{"100", "100", "100"}));
    EXPECT_EQ(Status(), "Search is over, found 3 file(s), in 1 block(s)");
    // Both comparisons belong to the first pass, which counts from 1; b and c have joined the
    // block and are compared in no pass of their own.
    EXPECT_EQ(counters, (std::vector<QString>{"1 images be compared", "1 images be compared"}));
    ASSERT_EQ(comparedWith.size(), 2U);
    EXPECT_TRUE(comparedWith[1].endsWith("/b.bmp")) << comparedWith[1].toStdString();
    // Row 2 is the last row, c, which stays selected after the run.
    EXPECT_TRUE(form().ListView1->RowSelected(2));
    ExpectRunEnded();
}

TEST_F(DuplicateImagesTest, EndShowsThePictureOfTheLastRowInThePreview)
{
    // One gray at three widths: alike at both strengths, told apart in the preview.
    const auto gray = [](int width) {
        return TestSupport::EncodeBmp(TestSupport::Filled(width, 10, 0x646464));
    };
    // Both strengths run on the same three files, rebuilt each time.
    for (const bool similar : {false, true}) {
        MakePictures({{"a.bmp", gray(10)}, {"b.bmp", gray(14)}, {"c.bmp", gray(12)}});
        SearchImages(similar);
        ASSERT_EQ(form().ListView1->ListItemCount(), 3) << similar;
        // Width 12 belongs to c, the last row, which tells it apart from a (10) and b (14).
        EXPECT_EQ(form().ImageEnView2->ViewIEBitmap().BitmapWidth(), 12) << similar;
    }
}

TEST_F(DuplicateImagesTest, ErrorEscapingTheComparisonsEmptiesTheProgressDisplay)
{
    MakePictures({{"a.bmp", GrayPicture(0)}, {"b.bmp", GrayPicture(0)}});
    std::vector<QString> messages;
    SetMessageBoxHook([&](const QString& text) { messages.push_back(text); });
    SetPumpHook([&] {
        if (Comparing()) {
            ASSERT_TRUE(shown("Label7"));
            // Throwing from the pump hook lets an error escape the comparisons, as a failed
            // allocation would.
            throw std::bad_alloc();
        }
    });
    SearchImages();

    // The message box shows the exception's own what() text, decoded with the local 8-bit
    // encoding.
    EXPECT_EQ(messages, std::vector<QString>{QString::fromLocal8Bit(std::bad_alloc().what())});
    EXPECT_EQ(Status(), "Search stopped by an error! No search results");
    EXPECT_FALSE(shown("ProgressBar1"));
    EXPECT_FALSE(shown("Label7"));
    EXPECT_EQ(form().Label1->text(), QString());
    EXPECT_EQ(form().Label6->text(), QString());
    EXPECT_EQ(form().Label8->text(), QString());
    // An escaping error counts as a stop but not as an abort, and the search button takes input
    // again.
    EXPECT_TRUE(MainUnit::SearchStopped);
    EXPECT_FALSE(MainUnit::SearchAborted);
    EXPECT_TRUE(takesInput("bt_SearchDuplicate"));
}

TEST_F(DuplicateImagesTest, MembersMatchTheFirstFileNotEachOther)
{
    // b is like a and c like b, but c is not like a.
    MakePictures({{"a.bmp", GrayPicture(0)}, {"b.bmp", GrayPicture(2)}, {"c.bmp", GrayPicture(4)}});
    SearchImages();

    const std::vector<DuplicateRow> expected = {{"a.bmp", "1"}, {"b.bmp", "1"}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Status(), "Search is over, found 2 file(s), in 1 block(s)");
}

TEST_F(DuplicateImagesTest, TwoUnreadableFilesMatchThroughTheirPlaceholder)
{
    // The first and third files cannot be read as pictures; b, readable, is left out of their
    // block.
    MakePictures({{"a.bmp", "not a picture"}, {"b.bmp", Checkerboard()}, {"c.bmp", "BM broken"}});
    SearchImages();

    const std::vector<DuplicateRow> expected = {{"a.bmp", "1"}, {"c.bmp", "1"}};
    EXPECT_EQ(Rows(), expected);
}

TEST_F(DuplicateImagesTest, PicturesTooBigToHoldMatchThroughTheirPlaceholder)
{
    MakePictures({{"a.bmp", "not a picture"}, {"b.bmp", Checkerboard()}});
    // 100000 x 100000 at 24 bits, every row present: a sparse file of 30 GB.
    TestSupport::WriteSparseBmp(tree->root() / "c.bmp", 100000, 100000,
                                54 + std::uintmax_t{300000} * 100000);
    SearchImages();

    const std::vector<DuplicateRow> expected = {{"a.bmp", "1"}, {"c.bmp", "1"}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Status(), "Search is over, found 2 file(s), in 1 block(s)");
    // The last row is previewed: the file that cannot be held leaves the preview empty.
    EXPECT_TRUE(form().ImageEnView2->HasNoImage());
    ExpectRunEnded();
}

TEST_F(DuplicateImagesTest, FilesWhoseFirstLoadRanOutOfMemoryFormTheSameBlocks)
{
    // Every load that does not hold the picture memory alone fails as for lack of memory;
    // each file is read on its second try, so the checkerboard is not taken for a copy. The
    // previews load too.
    MakePictures({{"a.bmp", GrayPicture(0)},
                  {"b.bmp", GrayPicture(0)},
                  {"c.bmp", Checkerboard()},
                  {"d.bmp", GrayPicture(0)}});
    std::atomic<int> failed{0};
    // alone tells whether the load holds the picture memory by itself; any other load throws
    // bad_alloc, so each file must be read on a retry.
    SetPictureLoadHook([&](bool alone) {
        if (!alone) {
            ++failed;
            throw std::bad_alloc();
        }
        return true;
    });
    SearchImages();
    // The hook is cleared at once so later loads in the fixture load normally.
    SetPictureLoadHook({});
    // At least one failed load for each of the four files.
    EXPECT_GE(failed.load(), 4);
    const std::vector<DuplicateRow> expected = {{"a.bmp", "1"}, {"b.bmp", "1"}, {"d.bmp", "1"}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Status(), "Search is over, found 3 file(s), in 1 block(s)");
}

TEST_F(DuplicateImagesTest, FirstRowShowsTheSimilarityOfTheFileThatOpenedTheBlock)
{
    // In "Similar" the two members resemble the first file to different degrees, and neither
    // is a copy of it.
    MakePictures(
        {{"a.bmp", Gradient(0, 0)}, {"b.bmp", Gradient(1, 30)}, {"c.bmp", Gradient(6, 30)}});
    SearchImages(true);

    ASSERT_EQ(form().ListView1->ListItemCount(), 3);
    const std::vector<QString> similarities = Similarities();
    // Row 0 carries the same number as row 1, the first member to join, while c's number differs
    // from it.
    EXPECT_EQ(similarities[0], similarities[1]);
    EXPECT_NE(similarities[2], similarities[1]);
    for (const QString& similarity : similarities) {
        // The values are plain numbers with no percent sign, each at least 91.
        EXPECT_FALSE(similarity.contains('%')) << similarity.toStdString();
        EXPECT_GE(similarity.toInt(), 91);
    }
}

TEST_F(DuplicateImagesTest, NoResultsWithoutTwoPictures)
{
    // No files at all and a single picture both end with no results and an empty list.
    for (const std::vector<PictureFile>& files :
         {std::vector<PictureFile>{}, std::vector<PictureFile>{{"a.bmp", GrayPicture(0)}}}) {
        MakePictures(files);
        SearchImages();
        EXPECT_EQ(Status(), "No search results");
        EXPECT_EQ(form().ListView1->ListItemCount(), 0);
        ExpectRunEnded();
    }
}

namespace {

// The phase in which the break button is clicked.
enum class BreakAt { Walk, Thumbnails, Comparisons };

// One break case: its label, the files, the phase to break in, the rows left and the status text
// expected.
struct ImageBreakCase {
    const char* what;
    std::vector<PictureFile> files;
    BreakAt when;
    int rows;
    const char* status;
};

} // namespace

TEST_F(DuplicateImagesTest, BreakEndsTheRunAfterTheCurrentFile)
{
    const std::vector<PictureFile> pairFirst = {
        {"a.bmp", GrayPicture(0)}, {"b.bmp", GrayPicture(0)}, {"c.bmp", Checkerboard()}};
    const std::vector<PictureFile> pairLast = {
        {"a.bmp", Checkerboard()}, {"b.bmp", GrayPicture(0)}, {"c.bmp", GrayPicture(0)}};
    // pairFirst puts the matching pair first, so a match exists before the break; pairLast puts
    // the checkerboard first, so its pass finds nothing before the break.
    const ImageBreakCase cases[] = {
        {"during the walk, nothing collected",
         {{"a.txt", ""}, {"b.bmp", GrayPicture(0)}},
         BreakAt::Walk,
         0,
         "Search aborted!"},
        {"during the walk, a file collected", pairFirst, BreakAt::Walk, 0,
         "Search aborted! No search results"},
        {"during the thumbnails", pairFirst, BreakAt::Thumbnails, 0,
         "Search aborted! No search results"},
        {"before any match", pairLast, BreakAt::Comparisons, 0,
         "Search aborted! No search results"},
        {"after a match", pairFirst, BreakAt::Comparisons, 2, "Search aborted! Found 2 file(s)"},
    };
    for (const ImageBreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        MakePictures(c.files);
        ClickOnceWhen(form().bt_BreakDuplicate, [&] {
            // A walk case clicks at the first chance, before any picture is prepared.
            return c.when == BreakAt::Walk ||
                   (c.when == BreakAt::Thumbnails && Status() == "Images preparation...") ||
                   (c.when == BreakAt::Comparisons && Comparing());
        });
        SearchImages();

        EXPECT_EQ(form().ListView1->ListItemCount(), c.rows);
        EXPECT_EQ(Status(), QString::fromUtf8(c.status));
        ExpectRunEnded();
        EXPECT_TRUE(form().isVisible());
    }
}

TEST_F(DuplicateImagesTest, CloseRequestDuringTheComparisonsClosesAfterTheCurrentFile)
{
    MakePictures({{"a.bmp", GrayPicture(0)}, {"b.bmp", GrayPicture(0)}, {"c.bmp", GrayPicture(0)}});
    // Pressing exit during the comparisons lets the current file finish, then closes the form.
    ClickOnceWhen(form().bt_Exit, [this] { return Comparing(); });
    SearchImages();

    // Only b was compared: c never joins.
    const std::vector<DuplicateRow> expected = {{"a.bmp", "1"}, {"b.bmp", "1"}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Status(), "Search is over, found 2 file(s), in 1 block(s)");
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(ConclusionUnit::ConclusionForm->isVisible());
    // After the close the block numbers are released.
    EXPECT_EQ(BlockNumbers, nullptr);
}

TEST_F(DuplicateImagesTest, BreakOrCloseWhileAThumbnailWaitsForItsPictureEndsTheRun)
{
    MakePictures({{"a.bmp", GrayPicture(0)}, {"b.bmp", GrayPicture(0)}});
    // Kept alive across both searches; the last check expects it still held after they end.
    const BudgetHeldByTest budget;
    const auto preparing = [this] { return Status() == "Images preparation..."; };
    ClickOnceWhen(form().bt_BreakDuplicate, preparing);
    SearchImages();
    EXPECT_EQ(Status(), "Search aborted! No search results");
    EXPECT_EQ(form().ListView1->ListItemCount(), 0);
    ExpectRunEnded();
    EXPECT_TRUE(form().isVisible());

    ClickOnceWhen(form().bt_Exit, preparing);
    SearchImages();
    // An exit during preparation leaves the plain "No search results" status, where a break gives
    // "Search aborted!".
    EXPECT_EQ(Status(), "No search results");
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(ConclusionUnit::ConclusionForm->isVisible());
    EXPECT_EQ(BlockNumbers, nullptr);
    EXPECT_TRUE(budget.Held());
}
