/*
 * Checks that brightness matching done on channel histograms and level tables agrees with
 * adjusting the picture itself. EveryLevel yields a picture from which an adjustment's effect can
 * be read off value by value. StepOnThePicture repeats the adjustment step by step, measuring the
 * mean colour after each step, and serves as the reference that MatchBrightnessOnLevels must
 * reproduce.
 */
#include "BrightnessMatching.h"
#include "BrightnessContrastSaturation.h"
#include "GrayPlane.h"
#include "HistAutoEqualize.h"
#include "ImageEnProc.h"
#include "RandomPictures.h"

#include <gtest/gtest.h>

namespace {

// A 256 x 1 picture holding each value 0..255 in every channel.
TIEBitmap EveryLevel()
{
    TIEBitmap picture(256, 1, ie24RGB);
    for (int x = 0; x < 256; ++x)
        for (int c = 0; c < 3; ++c)
            picture.RowPointer(0)[3 * x + c] = static_cast<std::uint8_t>(x);
    return picture;
}

// The two passes, step after step on the picture itself.
struct SteppedPicture {
    TIEBitmap picture;
    TColorBGR meanColor;
    int steps = 0;
};

// The picture is taken by value, so the caller's picture stays unchanged for the next reference.
SteppedPicture StepOnThePicture(TIEBitmap picture, std::int32_t reference)
{
    TImageEnProc processor(&picture);
    SteppedPicture stepped;
    processor.MeanColor(stepped.meanColor);
    const auto step = [&](int brightness) {
        processor.AdjustBrightnessContrastSaturation(brightness, 0, 0);
        processor.MeanColor(stepped.meanColor);
        ++stepped.steps;
        return MeanBrightness(stepped.meanColor);
    };
    // Each step adjusts the already adjusted picture, by 0, then -4, then -8 and so on. The loop
    // ends after the first step that brings the mean below the reference, or after 31 steps. If
    // that darkening overshoots, the lighter pass runs too, and steps counts both passes.
    if (MeanBrightness(stepped.meanColor) > reference)
        for (int j = 0; j <= 30 && step(-4 * j) >= reference; ++j) {
        }
    if (MeanBrightness(stepped.meanColor) < reference)
        for (int j = 0; j <= 30 && step(4 * j) <= reference; ++j) {
        }
    stepped.picture = picture;
    return stepped;
}

} // namespace

TEST(BrightnessLevels, MapEachChannelAsTheAdjustmentDoes)
{
    for (int brightness = -120; brightness <= 120; brightness += 4) {
        TIEBitmap adjusted = EveryLevel();
        ApplyBrightnessContrastSaturation(adjusted, PercentToMultiplier(brightness), 0,
                                          PercentToMultiplier(0), {}, nullptr);
        const auto levels = BrightnessLevelsOf(brightness);
        // Only the first byte of each pixel is compared, since all three bytes held the same input
        // value.
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(adjusted.RowPointer(0)[3 * v], levels[static_cast<std::size_t>(v)])
                << brightness << " " << v;
    }
}

TEST(MatchBrightnessOnLevels, EndsWhereTheStepsOnThePictureEnd)
{
    // A fixed seed gives the same pictures on every run.
    std::mt19937 random(21);
    for (int round = 0; round < 12; ++round) {
        TIEBitmap picture = RandomPicture(random, 20 + round, 15);
        HistAutoEqualizeRect(picture, 0, 0, picture.BitmapWidth(), picture.BitmapHeight(), {},
                             nullptr);
        TColorBGR mean;
        TImageEnProc(&picture).MeanColor(mean);
        for (const std::int32_t reference : {0, 40, 100, 126, 127, 128, 150, 230, 255}) {
            const SteppedPicture stepped = StepOnThePicture(picture, reference);
            const TBrightnessMatch match =
                MatchBrightnessOnLevels(ChannelHistogramsOf(picture), mean, reference);
            EXPECT_EQ(match.meanColor, stepped.meanColor) << reference;
            EXPECT_EQ(match.brightness, MeanBrightness(stepped.meanColor)) << reference;
            EXPECT_EQ(match.darkerSteps + match.lighterSteps, stepped.steps) << reference;
            // The gray plane made through the matched level table must equal that of the stepped
            // picture, which shows the table maps each level as the steps did.
            EXPECT_EQ(GrayPlaneOf(picture, match.levels.data()).gray,
                      GrayPlaneOf(stepped.picture).gray)
                << reference;
        }
    }
}

TEST(MatchBrightnessOnLevels, LeavesAPictureOfTheReferenceBrightnessAlone)
{
    TIEBitmap picture(4, 4, ie24RGB);
    // With the zero colour as the mean and a reference of 0, the test expects neither pass to step
    // and the level table to stay the identity, which it checks at 200.
    const TBrightnessMatch match =
        MatchBrightnessOnLevels(ChannelHistogramsOf(picture), TColorBGR{}, 0);
    EXPECT_EQ(match.darkerSteps + match.lighterSteps, 0);
    EXPECT_EQ(match.levels[200], 200);
}
