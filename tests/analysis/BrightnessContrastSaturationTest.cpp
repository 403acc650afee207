/*
 * Checks the brightness, contrast and saturation adjustment on small gray or RGB pictures, both
 * through TImageEnProc and through the percent-to-multiplier helper. Each case builds a fresh
 * picture, runs the adjustment and compares every pixel with the expected row. Further tests cover
 * the frame around the adjustment: the undo copy and its caption, finish notifications and
 * redisplays, a selection mask, conversion of an 8-bit gray picture to 24-bit, refusal, and
 * extreme int settings.
 */
#include "BrightnessContrastSaturation.h"
#include "ImageEnProc.h"
#include "PixelMatrix.h"
#include "RecordingView.h"
#include "Refusal.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A one-row picture of gray pixels of the given levels.
TIEBitmap GrayRow(const std::vector<std::uint8_t>& levels)
{
    std::vector<TColorBGR> row;
    for (const std::uint8_t level : levels)
        row.push_back(Gray(level));
    return Picture24({row});
}

// The multiplier is 256 * (100 + percent) / 100 truncated toward zero: -4 gives 256 * 96 / 100 =
// 245.76, so 245, and -104 gives -10.24, so -10. The int limits map to themselves.
TEST(PercentToMultiplier, TruncatesTheScaledPercentage)
{
    const struct {
        int percent;
        int multiplier;
    } cases[] = {{0, 256},    {-4, 245},  {4, 266},           {-8, 235},
                 {8, 276},    {-100, 0},  {100, 512},         {-104, -10},
                 {-120, -51}, {120, 563}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(PercentToMultiplier(c.percent), c.multiplier);
    }
}

TEST(AdjustBrightnessContrastSaturation, MapsGrayLevelsThroughBrightnessAndContrast)
{
    // With brightness -4 the multiplier is 245, so level 200 becomes 1 + 199 * 245 / 256 = 191.45,
    // kept as 191. At -104 the negative multiplier pushes level 2 down to 0, while levels 0 and 1
    // stay at 1.
    const struct {
        int brightness, contrast;
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
    } cases[] = {
        {0, 0, {0, 1, 128, 170, 255}, {0, 1, 128, 170, 255}},
        {-4, 0, {0, 128, 200, 255}, {0, 122, 191, 244}},
        {4, 0, {0, 128, 200, 255}, {0, 132, 207, 255}},
        {-8, 0, {200}, {183}},
        {8, 0, {200}, {215}},
        // Brightness scales a level's distance from 1, not from 0.
        {-100, 0, {0, 128, 255}, {1, 1, 1}},
        {-104, 0, {0, 1, 2, 200}, {1, 1, 0, 0}},
        {100, 0, {0, 127, 128, 255}, {0, 253, 255, 255}},
        // Contrast turns around level 170; 100 acts as 99.
        {0, 100, {100, 170, 200}, {0, 170, 255}},
        {0, 99, {100, 170, 200}, {0, 170, 255}},
        {0, 50, {100, 200}, {71, 212}},
        {0, -50, {0, 255}, {50, 230}},
        {0, -100, {0, 100, 255}, {170, 170, 170}},
        {0, 200, {0, 200, 255}, {255, 140, 85}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "brightness " << c.brightness << ", contrast " << c.contrast);
        TIEBitmap picture = GrayRow(c.before);
        TImageEnProc proc(&picture);
        // Saturation 0 keeps each gray pixel's channels equal, so only brightness and contrast
        // shape these results.
        proc.AdjustBrightnessContrastSaturation(c.brightness, c.contrast, 0);
        EXPECT_EQ(PixelsOf(picture), PixelsOf(GrayRow(c.after)));
    }
}

TEST(AdjustBrightnessContrastSaturation, SaturationScalesEachChannelsDistanceFromTheMean)
{
    // For (255, 128, 0) the mean is 383 / 3 = 127. Saturation -100 puts every channel on that
    // mean, and 100 doubles each distance from it: green becomes 127 + 2 = 129, while red and blue
    // clamp to 255 and 0.
    const struct {
        int saturation;
        TColorBGR before;
        TColorBGR after;
    } cases[] = {
        {0, Rgb(255, 128, 0), Rgb(255, 128, 0)},
        {0, Rgb(3, 200, 77), Rgb(3, 200, 77)},
        {-100, Rgb(255, 128, 0), Rgb(127, 127, 127)},
        {100, Rgb(255, 128, 0), Rgb(255, 129, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saturation);
        TIEBitmap picture = Picture24({{c.before}});
        TImageEnProc proc(&picture);
        proc.AdjustBrightnessContrastSaturation(0, 0, c.saturation);
        EXPECT_EQ(PixelsOf(picture), (PixelRows{{c.after}}));
    }
}

TEST(AdjustBrightnessContrastSaturation, RepeatedCallsCompoundAndKeepOneUndoCopy)
{
    TIEBitmap picture = GrayRow({200});
    RecordingView view;
    TImageEnProc proc(&picture, &view);
    int finished = 0;
    proc.OnFinishWork = [&](TImageEnProc*) { ++finished; };
    proc.AdjustBrightnessContrastSaturation(-4, 0, 0);
    proc.AdjustBrightnessContrastSaturation(-4, 7, -12);
    // The undo copy holds only the picture as it was before the latest call, which is 191, the
    // result of the first call; the caption carries the second call's parameters.
    EXPECT_EQ(proc.UndoCaption(), "AdjustBrightnessContrastSaturation -4, 7, -12");
    EXPECT_EQ(PixelsOf(*proc.UndoBitmap()), PixelsOf(GrayRow({191})));
    // A third call counts too: each call sends one finish notification and causes one redisplay.
    proc.AdjustBrightnessContrastSaturation(-4, 0, 0);
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(view.redisplays, 3);

    // Two calls of -4 compound: 200 becomes 191, then 1 + 190 * 245 / 256 = 182.8, kept as 182.
    TIEBitmap twice = GrayRow({200});
    TImageEnProc compound(&twice);
    compound.AdjustBrightnessContrastSaturation(-4, 0, 0);
    compound.AdjustBrightnessContrastSaturation(-4, 0, 0);
    EXPECT_EQ(PixelsOf(twice), PixelsOf(GrayRow({182})));
}

TEST(AdjustBrightnessContrastSaturation, ChangesOnlyTheSelectedPixels)
{
    // Only pixels 0 and 2 are selected, so the middle pixel keeps level 200.
    TIEBitmap picture = GrayRow({200, 200, 200});
    TIEMask selection(3, 1);
    selection.Select(0, 0);
    selection.Select(2, 0);
    RecordingView view(&selection);
    TImageEnProc proc(&picture, &view);
    proc.AdjustBrightnessContrastSaturation(-4, 0, 0);
    EXPECT_EQ(PixelsOf(picture), PixelsOf(GrayRow({191, 200, 191})));
}

TEST(AdjustBrightnessContrastSaturation, ConvertsAnotherFormatFirst)
{
    // The 8-bit gray byte 200 is first converted to the 24-bit gray pixel 200, then darkened to
    // 191 as in the 24-bit cases.
    TIEBitmap picture = Picture8({{200}}, ie8g);
    TImageEnProc proc(&picture);
    proc.AdjustBrightnessContrastSaturation(-4, 0, 0);
    EXPECT_EQ(picture.PixelFormatOfBitmap(), ie24RGB);
    EXPECT_EQ(PixelsOf(picture), PixelsOf(GrayRow({191})));
}

TEST(AdjustBrightnessContrastSaturation, RefusalChangesNothingAndSendsNoNotification)
{
    // The 8-bit picture keeps its byte after the refused call, and a direct
    // ApplyBrightnessContrastSaturation on it also leaves byte 200 as it is.
    TIEBitmap gray = Picture8({{200}}, ie8g);
    ExpectRefusedSilently(
        gray, [](TImageEnProc& proc) { proc.AdjustBrightnessContrastSaturation(-4, 0, 0); });
    EXPECT_EQ(BytesOf(gray), (ByteRows{{200}}));

    ApplyBrightnessContrastSaturation(gray, 0, 0, 0, {}, nullptr);
    EXPECT_EQ(BytesOf(gray), (ByteRows{{200}}));
}

TEST(AdjustBrightnessContrastSaturation, ExtremeSettingsStayWithinTheLevels)
{
    // Huge contrasts land anywhere on the cosine; what matters is that every table index and
    // every level stays in range.
    const struct {
        int brightness, contrast, saturation;
        std::uint8_t expected;
    } cases[] = {
        {INT_MAX, 0, 0, 255}, {INT_MIN, 0, 0, 0},   {0, INT_MAX, 0, 211},
        {0, INT_MIN, 0, 156}, {0, 0, INT_MAX, 200}, {0, 0, INT_MIN, 200},
    };
    // Gray 200 has all its channels on their mean, so neither saturation limit changes it. The
    // brightness limits drive it to 255 and 0, and the contrast limits land on 211 and 156.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.brightness << ", " << c.contrast << ", " << c.saturation);
        TIEBitmap picture = GrayRow({200});
        TImageEnProc proc(&picture);
        proc.AdjustBrightnessContrastSaturation(c.brightness, c.contrast, c.saturation);
        EXPECT_EQ(PixelsOf(picture), PixelsOf(GrayRow({c.expected})));
    }
}

} // namespace
