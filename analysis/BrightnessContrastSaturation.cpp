/*
 * Builds lookup tables from brightness, contrast and saturation settings and runs every pixel of a
 * 24-bit bitmap through them. Brightness and saturation arrive as multipliers over 256, made from
 * percents by PercentToMultiplier, while contrast stays in percent. The contrast table is folded
 * into the brightness table, so each channel takes one saturation step, a clamp and one combined
 * lookup. The member function wraps this in the processor's frame, which prepares the bitmap
 * before and redisplays it after.
 */
#include "BrightnessContrastSaturation.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace {

using TLevelTable = std::array<std::uint8_t, 256>;

// Each level's distance from 170 is scaled by a factor: 1 at contrast 0 (cos 0, the identity),
// above 1 for positive contrast and at most 1 for negative contrast. Example: contrast 50 gives 1
// / cos(pi / 4), about 1.414, so level 255 goes to 85 * 1.414 + 170, about 290, clamped to 255,
// and level 0 goes to 0.
TLevelTable ContrastTableOf(int contrast)
{
    // At 100 the factor below would divide by cos(pi / 2).
    const int c = contrast == 100 ? 99 : contrast;
    const double factor =
        c > 0 ? 1.0 / std::cos(c * std::numbers::pi / 200) : std::cos(c * 0.015708);
    TLevelTable table{};
    for (std::size_t i = 0; i < 256; ++i) {
        // Clamped before rounding, so that no factor can overflow the conversion; rounding
        // keeps ties to even, the default rounding mode.
        const double level = std::clamp((static_cast<int>(i) - 170) * factor + 170, 0.0, 255.0);
        table[i] = static_cast<std::uint8_t>(std::nearbyint(level));
    }
    return table;
}

// Brightness comes before contrast: level j is scaled about 1 with integer division, clamped, then
// looked up in the contrast table. Multiplier 256 gives ((j - 1) * 256 + 256) / 256 = j, the
// identity, and 384 takes 100 to (99 * 384 + 256) / 256 = 149.
TLevelTable BrightnessTableOf(int brightnessMultiplier, const TLevelTable& contrastTable)
{
    TLevelTable table{};
    for (std::size_t j = 0; j < 256; ++j) {
        // The product is formed in 64 bits because 255 times a multiplier near the top of the int
        // range would not fit an int. Division truncates toward zero, so j = 0 at 384 gives -128 /
        // 256 = 0.
        const std::int64_t v =
            ((static_cast<std::int64_t>(j) - 1) * brightnessMultiplier + 256) / 256;
        table[j] = contrastTable[static_cast<std::size_t>(std::clamp<std::int64_t>(v, 0, 255))];
    }
    return table;
}

// Saturation: a channel X of a pixel whose channels add up to m becomes
// SaturationOffsets[m] + SaturationTable[X].
struct TSaturationTables {
    std::array<std::int64_t, 256> SaturationTable{};
    std::array<std::int64_t, 768> SaturationOffsets{};
};

// The saturation step costs two lookups and an addition: the table holds (k + 1) * multiplier /
// 256, and each offset holds the mean minus the table at the mean, for channel sums up to 765. At
// 256 every channel comes out unchanged (-1 + X + 1), and at 0 every channel becomes the mean. At
// 512, pixel (100, 50, 0) with mean 50 gives offset -52 and channels 150, 50 and -50; the last is
// clamped to 0 before the brightness lookup.
TSaturationTables SaturationTablesOf(int saturationMultiplier)
{
    TSaturationTables tables;
    for (std::size_t k = 0; k < 256; ++k)
        tables.SaturationTable[k] = static_cast<std::int64_t>(k + 1) * saturationMultiplier / 256;
    for (std::size_t m = 0; m < 768; ++m)
        tables.SaturationOffsets[m] =
            static_cast<std::int64_t>(m / 3) - tables.SaturationTable[m / 3];
    return tables;
}

} // namespace

// The clamp to the int range comes before the cast, so a huge percent cannot overflow it. Example:
// 50 gives 1.5 * 256 = 384, and -100 gives 0.
int PercentToMultiplier(int percent)
{
    const double multiplier = (percent / 100.0 + 1.0) * 256.0;
    return static_cast<int>(std::trunc(std::clamp(multiplier, double{INT_MIN}, double{INT_MAX})));
}

std::array<std::uint8_t, 256> BrightnessLevelsOf(int brightness)
{
    // Contrast 0 gives the identity contrast table, so the brightness step alone shapes the
    // result.
    return BrightnessTableOf(PercentToMultiplier(brightness), ContrastTableOf(0));
}

void ApplyBrightnessContrastSaturation(TIEBitmap& bitmap, int brightnessMultiplier, int contrast,
                                       int saturationMultiplier, const TIEProgressEvent& onProgress,
                                       TImageEnProc* sender)
{
    if (bitmap.PixelFormatOfBitmap() != ie24RGB)
        return;
    // All tables are built once per call, so the per-pixel work is only lookups, one addition and
    // a clamp.
    const TLevelTable brightnessTable =
        BrightnessTableOf(brightnessMultiplier, ContrastTableOf(contrast));
    const TSaturationTables saturation = SaturationTablesOf(saturationMultiplier);
    const auto channel = [&](std::int64_t offset, std::uint8_t value) {
        const std::int64_t level = offset + saturation.SaturationTable[value];
        return brightnessTable[static_cast<std::size_t>(std::clamp<std::int64_t>(level, 0, 255))];
    };

    const int width = bitmap.BitmapWidth();
    const int height = bitmap.BitmapHeight();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* pixel = bitmap.RowPointer(y);
        for (int x = 0; x < width; ++x, pixel += 3) {
            const std::uint8_t b = pixel[0];
            const std::uint8_t g = pixel[1];
            const std::uint8_t r = pixel[2];
            // The channel sum is at most 765, within the 768 offsets, and one offset serves all
            // three channels.
            const std::int64_t offset =
                saturation.SaturationOffsets[static_cast<std::size_t>(b + g + r)];
            pixel[0] = channel(offset, b);
            pixel[1] = channel(offset, g);
            pixel[2] = channel(offset, r);
        }
        // Progress counts rows done out of the bitmap's height.
        ReportRowProgress(onProgress, sender, y + 1, height);
    }
}

void TImageEnProc::AdjustBrightnessContrastSaturation(int brightness, int contrast, int saturation)
{
    // The caption is stored with the undo copy when one is taken.
    const std::string caption = "AdjustBrightnessContrastSaturation " + std::to_string(brightness) +
                                ", " + std::to_string(contrast) + ", " + std::to_string(saturation);
    TIEWorkArea area;
    if (!BeginImageProcessing({ie24RGB}, caption, area))
        return;
    // Contrast is passed on in percent, while the other two become multipliers.
    const int saturationMultiplier = PercentToMultiplier(saturation);
    const int brightnessMultiplier = PercentToMultiplier(brightness);
    // The whole bitmap handed out is rewritten; the work rectangle plays no part here.
    ApplyBrightnessContrastSaturation(*area.bitmap, brightnessMultiplier, contrast,
                                      saturationMultiplier, OnProgress, this);
    EndImageProcessing(area);
    NotifyWorkFinished();
}
