/*
 * Tests the main window's image-matching steps one at a time, outside a full search. The fixture
 * writes files into a sandbox and appends their paths to the shared FoundPaths list.
 * PrepareThumbnails turns that list into thumbnails, LoadThumbnailIntoView places two of them in
 * views 3 and 4, and CompareViews leaves its result in LastSimilarity. The brightness tests set
 * the shared Reference and Candidate brightness and mean-colour globals directly before calling
 * EqualizeAndMeasure or MatchBrightness.
 */
#include "BudgetHeldByTest.h"
#include "MainWindowFixture.h"

#include "ImageEnProc.h"
#include "application/Application.h"
#include "imaging/PlaceholderPicture.h"

#include "BmpWriter.h"
#include "Sandbox.h"

#include <gtest/gtest.h>

using namespace MainUnit;
using TestSupport::BmpPicture;

namespace {

BmpPicture blackAndWhite(int width, int height)
{
    BmpPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = 1;
    picture.palette = {0x000000, 0xFFFFFF};
    // Pixel i takes palette index (i / 3) % 2, so runs of three alternate: pixels 0 to 2 are black
    // and 3 to 5 are white.
    for (int i = 0; i < width * height; ++i) {
        picture.pixels.push_back(static_cast<std::uint32_t>((i / 3) % 2));
    }
    return picture;
}

BmpPicture withAlpha(int width, int height)
{
    BmpPicture picture = TestSupport::Filled(width, height, 0xFF336699);
    picture.bitsPerPixel = 32;
    // Two pixels get top bytes 0x00 and 0x80 instead of the fill's 0xFF, so the 32-bit file
    // carries varied alpha.
    picture.pixels[0] = 0x00FFFFFF;
    picture.pixels[1] = 0x80102030;
    return picture;
}

TIEBitmap gray(int width, int height, std::uint8_t level)
{
    TIEBitmap bitmap(width, height, ie24RGB);
    for (int y = 0; y < height; ++y) {
        // Every byte of each row is set, so all three channels equal level.
        std::fill_n(bitmap.RowPointer(y), bitmap.RowLength(), level);
    }
    return bitmap;
}

} // namespace

class ImageMatchingTest : public MainWindowTest {
  protected:
    // The steps run as inside a search, which a close request would stop.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SearchStopped = false;
    }

    // Puts the files into FoundPaths in this order, each holding its picture or bytes.
    void collect(const std::vector<std::pair<std::string, std::string>>& files)
    {
        // The position in FoundPaths becomes the thumbnail index, so files are appended in the
        // given order.
        for (const auto& [name, bytes] : files) {
            tree.add(name, bytes);
            FoundPaths->push_back(tree.path(name));
        }
    }
    TImageEnView* view(const char* name) { return child<TImageEnView>(name); }

    TestSupport::SandboxTree tree;
};

TEST(SimilarityScore, RoundsExactHalvesToEven)
{
    // The score is similarity times 10000 and the percent is similarity times 100, each rounded
    // half to even. 0.125 gives 1250, and 12.5 rounds down to 12; 0.375 gives 37.5, which rounds
    // up to 38. 0.99895 and 0.99905 both score 9990, from 9989.5 and 9990.5.
    const struct {
        double similarity;
        std::int64_t score, percent;
    } cases[] = {
        {1.0, 10000, 100},   {0.0, 0, 0},       {0.99895, 9990, 100}, {0.99905, 9990, 100},
        {0.90985, 9098, 91}, {0.125, 1250, 12}, {0.375, 3750, 38},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SimilarityScore(c.similarity), c.score) << c.similarity;
        EXPECT_EQ(SimilarityPercent(c.similarity), c.percent) << c.similarity;
    }
    // a product of exactly 9989.5 still matches "Identical"; one of 9098.5 misses "Similar"
    EXPECT_GE(SimilarityScore(0.99895), IdenticalThreshold);
    EXPECT_LT(SimilarityScore(0.90985), SimilarThreshold);
}

TEST_F(ImageMatchingTest, PreparesOneThumbnailPerCollectedFileInOrder)
{
    collect({{"a.bmp", TestSupport::EncodeBmp(TestSupport::Filled(200, 100, 0x00FF00))},
             {"b.bmp", "unreadable"},
             {"c.bmp", TestSupport::EncodeBmp(TestSupport::Filled(3, 3, 0xFF0000))}});
    // Three files give three thumbnails, the unreadable one included.
    ASSERT_TRUE(form().PrepareThumbnails());
    ASSERT_EQ(form().ImageEnMView1->ThumbnailCount(), 3);
    // The 200×100 picture keeps its 2:1 ratio at 50 rows, and unreadable b.bmp gets the
    // placeholder. The 3×3 red picture is scaled up far enough that pixel (99, 99) is still red.
    EXPECT_EQ(form().ImageEnMView1->ThumbnailBitmap(0).Height(), 50);
    EXPECT_EQ(form().ImageEnMView1->ThumbnailBitmap(1).Width(), PlaceholderPicture().BitmapWidth());
    EXPECT_EQ(form().ImageEnMView1->ThumbnailBitmap(2).Pixels().PixelColor(99, 99),
              MakeColorBGR(255, 0, 0));
    // The bar ends at 2, the index of the last of the three files.
    EXPECT_EQ(child<QProgressBar>("ProgressBar1")->value(), 2);
}

TEST_F(ImageMatchingTest, BreakOrCloseStopsThumbnailsAtTheCurrentFile)
{
    const std::string picture = TestSupport::EncodeBmp(TestSupport::Filled(3, 3, 0xFF0000));
    collect({{"a.bmp", picture}, {"b.bmp", picture}, {"c.bmp", picture}});
    for (bool* flag : {&SearchAborted, &SearchStopped}) {
        // The hook sets the flag at the first pump, so preparation returns false early.
        SetPumpHook([flag] { *flag = true; });
        // The current file's thumbnail is stored when it is made by the time the flag is seen.
        form().ImageEnMView1->ClearThumbnails();
        EXPECT_FALSE(form().PrepareThumbnails());
        EXPECT_LE(form().ImageEnMView1->ThumbnailCount(), 1);
        // While no picture can be loaded, it is not waited for.
        form().ImageEnMView1->ClearThumbnails();
        {
            // While the test holds the budget no picture can load, yet preparation must still see
            // the flag and return, leaving the budget held.
            const BudgetHeldByTest budget;
            EXPECT_FALSE(form().PrepareThumbnails());
            EXPECT_TRUE(budget.Held());
        }
        // No thumbnail is stored when none could be loaded.
        EXPECT_EQ(form().ImageEnMView1->ThumbnailCount(), 0);
        *flag = false;
    }
}

TEST_F(ImageMatchingTest, NoCollectedFilesMeansNoThumbnails)
{
    // With an empty FoundPaths, preparation succeeds at once and makes nothing.
    EXPECT_TRUE(form().PrepareThumbnails());
    EXPECT_EQ(form().ImageEnMView1->ThumbnailCount(), 0);
}

TEST_F(ImageMatchingTest, IdenticalFilesScoreFullyWhateverTheirFormat)
{
    using TestSupport::EncodeBmp;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"24-bit scaled", EncodeBmp(TestSupport::Filled(7, 5, 0x123456))},
        {"24-bit kept", EncodeBmp(TestSupport::Filled(100, 40, 0x654321))},
        {"1-bit scaled", EncodeBmp(blackAndWhite(31, 9))},
        {"1-bit kept", EncodeBmp(blackAndWhite(100, 20))},
        {"alpha scaled", EncodeBmp(withAlpha(10, 10))},
        {"alpha kept", EncodeBmp(withAlpha(100, 100))},
        {"unreadable", "no picture"},
    };
    for (const auto& c : cases) {
        form().ImageEnMView1->ClearThumbnails();
        FoundPaths->clear();
        // Each case gets two files with the same bytes. The list and thumbnails were cleared just
        // before, so indexes 0 and 1 belong to this case.
        collect(
            {{std::string(c.name) + " 1.bmp", c.bytes}, {std::string(c.name) + " 2.bmp", c.bytes}});
        ASSERT_TRUE(form().PrepareThumbnails());
        form().LoadThumbnailIntoView(view("ImageEnView3"), 0);
        form().LoadThumbnailIntoView(view("ImageEnView4"), 1);
        // The view holds 24-bit RGB whatever the source format, the 1-bit, alpha and unreadable
        // cases included.
        EXPECT_EQ(view("ImageEnView4")->ViewIEBitmap().PixelFormatOfBitmap(), ie24RGB) << c.name;
        form().CompareViews();
        EXPECT_EQ(SimilarityScore(LastSimilarity), 10000) << c.name;
    }
}

TEST_F(ImageMatchingTest, DifferentPicturesScoreLow)
{
    // All-black against all-white gives a similarity of exactly 0.
    view("ImageEnView3")->ViewIEBitmap() = gray(4, 4, 0);
    view("ImageEnView4")->ViewIEBitmap() = gray(4, 4, 255);
    form().CompareViews();
    EXPECT_EQ(LastSimilarity, 0.0);
}

TEST_F(ImageMatchingTest, EqualizesInPlaceAndMeasuresTheMeanBrightness)
{
    TIEBitmap blackWhite(2, 1, ie24RGB);
    // Bytes 3 to 5 are the second pixel, so the row holds one black and one white pixel.
    std::fill_n(blackWhite.RowPointer(0) + 3, 3, 255);
    view("ImageEnView3")->ViewIEBitmap() = blackWhite;
    // The mean of 0 and 255 is 127.5. It is returned and stored as 127, and the mean colour
    // becomes gray 127. Equalizing lifts the black pixel to 85.
    EXPECT_EQ(
        form().EqualizeAndMeasure(view("ImageEnView3"), ReferenceMeanColor, ReferenceBrightness),
        127);
    EXPECT_EQ(ReferenceBrightness, 127);
    EXPECT_EQ(ReferenceMeanColor, MakeColorBGR(127, 127, 127));
    EXPECT_EQ(view("ImageEnView3")->ViewIEBitmap().PixelColor(0, 0), MakeColorBGR(85, 85, 85));
}

TEST_F(ImageMatchingTest, MatchBrightnessStepsTheCandidateAcrossTheReference)
{
    const struct {
        const char* name;
        std::uint8_t candidate;
        std::int32_t reference;
        std::uint8_t result; // every channel after the passes
        int steps;
    } cases[] = {
        {"equal: untouched", 128, 128, 128, 0},
        // 128 -> 128 (j 0) -> 122 (j 1, below) then 122 -> 122 (j 0) -> 126 (j 1, above)
        {"brighter: down, then up again", 128, 125, 126, 4},
        // 100 -> 100 -> 103 -> 110 (equal, goes on) -> 122
        {"darker: up until above", 100, 110, 122, 4},
        // never gets below 0: all 31 darker steps, down to 1 at -100 percent and held there
        {"darker pass runs all 31 steps", 255, 0, 1, 31},
    };
    // Both redisplay settings must give the same pixels and step counts.
    for (const bool redisplay : {false, true}) {
        for (const auto& c : cases) {
            TImageEnView* candidate = view("ImageEnView4");
            candidate->ViewIEBitmap() = gray(4, 4, c.candidate);
            int notifications = 0;
            // The counter counts every finished piece of work on the candidate view's processor.
            candidate->ViewProc().OnFinishWork = [&](TImageEnProc*) { ++notifications; };
            // MatchBrightness starts from these globals, so they are set to match the gray picture
            // just placed.
            CandidateBrightness = c.candidate;
            CandidateMeanColor = MakeColorBGR(c.candidate, c.candidate, c.candidate);
            ReferenceBrightness = c.reference;
            form().MatchBrightness(redisplay);
            // The handler captures the local counter by reference, so it is cleared before the
            // counter goes out of scope.
            candidate->ViewProc().OnFinishWork = nullptr;
            EXPECT_EQ(candidate->ViewIEBitmap().PixelColor(3, 3),
                      MakeColorBGR(c.result, c.result, c.result))
                << c.name;
            EXPECT_EQ(CandidateBrightness, c.result) << c.name;
            EXPECT_EQ(CandidateMeanColor, MakeColorBGR(c.result, c.result, c.result)) << c.name;
            EXPECT_EQ(notifications, 2 * c.steps) << c.name << " (one adjustment, one measure)";
        }
    }
}
