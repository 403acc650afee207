#include "PictureMatcher.h"
#include "HistAutoEqualize.h"
#include "ImageEnProc.h"
#include "PairDecision.h"
#include "RandomPictures.h"
#include "Similarity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Each channel raised by the amount, held at 255.
TIEBitmap Lighter(TIEBitmap picture, int amount)
{
    for (int y = 0; y < picture.BitmapHeight(); ++y)
        for (int x = 0; x < 3 * picture.BitmapWidth(); ++x)
            picture.RowPointer(y)[x] =
                static_cast<std::uint8_t>(std::min(255, picture.RowPointer(y)[x] + amount));
    return picture;
}

// The "Similar" steps on the pictures themselves: both equalized, the candidate's brightness
// stepped towards the reference's, then measured.
double SimilarOnThePictures(TIEBitmap reference, TIEBitmap candidate)
{
    TImageEnProc first(&reference);
    TImageEnProc second(&candidate);
    TColorBGR mean;
    first.HistAutoEqualize();
    first.MeanColor(mean);
    const std::int32_t target = MeanBrightness(mean);
    second.HistAutoEqualize();
    second.MeanColor(mean);
    const auto step = [&](int brightness) {
        second.AdjustBrightnessContrastSaturation(brightness, 0, 0);
        second.MeanColor(mean);
        return MeanBrightness(mean);
    };
    if (MeanBrightness(mean) > target)
        for (int j = 0; j <= 30 && step(-4 * j) >= target; ++j) {
        }
    if (MeanBrightness(mean) < target)
        for (int j = 0; j <= 30 && step(4 * j) <= target; ++j) {
        }
    return first.CompareImages(candidate);
}

} // namespace

TEST(PictureMatcher, AgreesWithTheStepsOnThePicturesAtBothStrengths)
{
    std::mt19937 random(31);
    std::vector<TIEBitmap> pictures;
    for (int k = 0; k < 4; ++k) {
        pictures.push_back(RandomPicture(random, 30, 20 + k));
        pictures.push_back(pictures.back());
        pictures.push_back(Lighter(pictures.back(), 10 + 8 * k));
    }
    pictures.push_back(TIEBitmap(30, 20, ie24RGB));
    const auto source = [&](std::size_t k) { return pictures[k]; };
    for (const bool similar : {false, true}) {
        const std::int64_t threshold = similar ? 9099 : 9990;
        // A tiny memory bound, so that some variants are not kept.
        TPictureMatcher matcher(similar, threshold, pictures.size(), source, 4000);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            for (std::size_t j = i + 1; j < pictures.size(); ++j) {
                const double expected = similar ? SimilarOnThePictures(pictures[i], pictures[j])
                                                : GraySimilarity(pictures[i], pictures[j], nullptr);
                EXPECT_EQ(matcher.Similarity(i, j), expected) << similar << " " << i << " " << j;
                EXPECT_EQ(matcher.Matches(i, j), ScoreOfSimilarity(expected) >= threshold)
                    << similar << " " << i << " " << j;
            }
            matcher.ForgetCandidate(i);
        }
    }
}

TEST(PictureMatcher, GivesTheSameDecisionsUnderAnyBoundOnKeptVariants)
{
    // Noise pictures have nearly equal block sums, so the full variants decide most pairs;
    // lighter copies at several amounts make several variants per candidate.
    std::mt19937 random(47);
    std::vector<TIEBitmap> pictures;
    for (int k = 0; k < 6; ++k) {
        pictures.push_back(RandomPicture(random, 40, 32));
        for (const int amount : {6, 17, 29})
            pictures.push_back(Lighter(pictures[pictures.size() - 1], amount));
    }
    const auto source = [&](std::size_t k) { return pictures[k]; };
    // Every pair in the order of a duplicate search: the decision, and the similarity of a match.
    const auto searchUnder = [&](std::size_t bound) {
        TPictureMatcher matcher(true, 9099, pictures.size(), source, bound);
        std::vector<double> outcome;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            matcher.ForgetCandidate(i);
            for (std::size_t j = i + 1; j < pictures.size(); ++j)
                outcome.push_back(matcher.Matches(i, j) ? matcher.Similarity(i, j) : -1.0);
        }
        return outcome;
    };
    const std::vector<double> large = searchUnder(std::size_t{1} << 30);
    EXPECT_GT(std::count_if(large.begin(), large.end(), [](double s) { return s >= 0; }), 6);
    for (const std::size_t bound : {std::size_t{0}, std::size_t{3000}})
        EXPECT_EQ(searchUnder(bound), large) << bound;
}
