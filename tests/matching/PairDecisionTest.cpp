/*
 * Checks the pair-decision arithmetic on gray planes against slow oracles that work on the bitmaps
 * themselves. DifferenceSum and DifferenceSumPortable are checked against a pixel-by-pixel loop,
 * PlaneSimilarity against GraySimilarity, and SimilarityReaches against the rounded score at two
 * thresholds. Each test seeds its own mt19937, so the random pictures are the same on every run.
 * Pictures of different sizes are compared only over the overlap of their widths and heights.
 */
#include "PairDecision.h"
#include "DifferenceSum.h"
#include "GrayPlane.h"
#include "GrayValue.h"
#include "RandomPictures.h"
#include "Similarity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Oracle for DifferenceSum: walks the overlap and adds the absolute GrayValue difference at each
// pixel, stepping three bytes a pixel as an ie24RGB row does.
std::uint64_t DifferencesOneByOne(const TIEBitmap& a, const TIEBitmap& b)
{
    std::uint64_t sum = 0;
    for (int y = 0; y < std::min(a.BitmapHeight(), b.BitmapHeight()); ++y)
        for (int x = 0; x < std::min(a.BitmapWidth(), b.BitmapWidth()); ++x)
            sum += static_cast<std::uint64_t>(
                std::abs(GrayValue(a.RowPointer(y) + 3 * x) - GrayValue(b.RowPointer(y) + 3 * x)));
    return sum;
}

// A gray picture of black pixels whose gray differences from black add up to total, spread
// at random over the first pixels.
TIEBitmap GrayDifferences(std::mt19937& random, int width, int height, int total)
{
    TIEBitmap picture(width, height, ie24RGB);
    std::uniform_int_distribution<int> pixel(0, width * height - 1);
    while (total > 0) {
        const int at = pixel(random);
        std::uint8_t* channels = picture.RowPointer(at / width) + 3 * (at % width);
        // Each pick adds at most 7, and never more than the total left or the room below 255, so
        // the total is spread over many pixels. For example, a total of 10 that lands twice on one
        // black pixel adds 7 and then 3. Callers keep the total within 255 times the pixel count.
        const int add = std::min({total, 255 - channels[0], 7});
        // All three channels move together, so each pixel stays gray.
        for (int c = 0; c < 3; ++c)
            channels[c] = static_cast<std::uint8_t>(channels[c] + add);
        total -= add;
    }
    return picture;
}

} // namespace

// The widths include 1, values just under, at and over 32 and 64, and odd ones such as 7 and 97.
// In some cases the first picture is the smaller one in a dimension, and in others the second.
TEST(DifferenceSum, AddsEveryDifferenceOfTheOverlapOnEveryPath)
{
    std::mt19937 random(11);
    const struct {
        int firstWidth, firstHeight, secondWidth, secondHeight;
    } sizes[] = {{1, 1, 1, 1},     {31, 2, 33, 3},     {32, 5, 32, 5},   {100, 75, 100, 100},
                 {64, 64, 65, 63}, {100, 100, 7, 100}, {97, 13, 100, 40}};
    for (const auto& size : sizes) {
        const TIEBitmap a = RandomPicture(random, size.firstWidth, size.firstHeight);
        const TIEBitmap b = RandomPicture(random, size.secondWidth, size.secondHeight);
        const TGrayPlane first = GrayPlaneOf(a);
        const TGrayPlane second = GrayPlaneOf(b);
        const int width = std::min(size.firstWidth, size.secondWidth);
        const int height = std::min(size.firstHeight, size.secondHeight);
        const std::uint64_t expected = DifferencesOneByOne(a, b);
        // Both implementations must equal the oracle exactly; the first width labels a failing
        // case.
        EXPECT_EQ(DifferenceSum(first, second, width, height), expected) << size.firstWidth;
        EXPECT_EQ(DifferenceSumPortable(first, second, width, height), expected) << size.firstWidth;
    }
}

// The plane form must return exactly the same double as GraySimilarity on the bitmaps, for random
// sides from 1 to 100.
TEST(PlaneSimilarity, GivesTheVeryDoubleOfTheMeasureOnThePictures)
{
    std::mt19937 random(12);
    for (int round = 0; round < 20; ++round) {
        std::uniform_int_distribution<int> side(1, 100);
        const TIEBitmap a = RandomPicture(random, side(random), side(random));
        const TIEBitmap b = RandomPicture(random, side(random), side(random));
        EXPECT_EQ(PlaneSimilarity(GrayPlaneOf(a), GrayPlaneOf(b)), GraySimilarity(a, b, nullptr));
    }
}

TEST(SimilarityReaches, DecidesAsTheScoreOfTheRunningSumAtBothThresholds)
{
    std::mt19937 random(13);
    const struct {
        int width, height;
    } sizes[] = {{10, 10}, {100, 100}, {100, 75}, {40, 100}, {20, 20}, {3, 1}};
    for (const std::int64_t threshold : {std::int64_t{9990}, std::int64_t{9099}}) {
        for (const auto& size : sizes) {
            const double pixels = size.width * size.height;
            // edge is the difference total at which 1 - total / (255 · pixels) equals (threshold -
            // 0.5) / 10000. For 10 x 10 at 9990 this is 0.00105 · 255 · 100 = 26.775, so totals 23
            // to 29 are tried.
            const double edge =
                (1.0 - (static_cast<double>(threshold) - 0.5) / 10000.0) * 255.0 * pixels;
            const TGrayPlane black = GrayPlaneOf(TIEBitmap(size.width, size.height, ie24RGB));
            for (int total = std::max(0, static_cast<int>(edge) - 3);
                 total <= static_cast<int>(edge) + 3; ++total) {
                const TIEBitmap spread = GrayDifferences(random, size.width, size.height, total);
                const TGrayPlane plane = GrayPlaneOf(spread);
                const bool expected =
                    ScoreOfSimilarity(GraySimilarity(TIEBitmap(size.width, size.height, ie24RGB),
                                                     spread, nullptr)) >= threshold;
                EXPECT_EQ(SimilarityReaches(black, plane, threshold), expected)
                    << threshold << " " << size.width << "x" << size.height << " " << total;
                // The decision must not depend on which picture comes first.
                EXPECT_EQ(SimilarityReaches(plane, black, threshold), expected);
            }
        }
    }
}

// The shorter picture is the top 60 rows of the taller one, so their overlap is identical and
// passes even 9990. Two unrelated random pictures fail 9099.
TEST(SimilarityReaches, TakesTheOverlapOfPicturesOfDifferentSizes)
{
    std::mt19937 random(14);
    const TIEBitmap picture = RandomPicture(random, 100, 100);
    TIEBitmap shorter(100, 60, ie24RGB);
    CopyRectangle(picture, shorter, 0, 0, 100, 60, 0, 0);
    EXPECT_TRUE(SimilarityReaches(GrayPlaneOf(picture), GrayPlaneOf(shorter), 9990));
    EXPECT_FALSE(SimilarityReaches(GrayPlaneOf(picture),
                                   GrayPlaneOf(RandomPicture(random, 100, 100)), 9099));
}

TEST(ScoreOfSimilarity, RoundsExactHalvesToEven)
{
    // 9989.5 and 9098.5 are ties that go to the even 9990 and 9098; 0.125 scales to exactly 1250.
    EXPECT_EQ(ScoreOfSimilarity(0.99895), 9990);
    EXPECT_EQ(ScoreOfSimilarity(0.90985), 9098);
    EXPECT_EQ(ScoreOfSimilarity(0.125), 1250);
}
