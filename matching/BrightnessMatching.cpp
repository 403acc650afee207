/*
 * Matches a picture's brightness to a reference brightness by applying lookup tables of fixed
 * brightness steps. The picture is read once into per-channel histograms. Each step then composes
 * one more table onto a running level table and derives the new mean colour from the histograms
 * alone, without touching pixels. Darkening steps run while the picture is brighter than the
 * reference, then lightening steps run while it is darker.
 */
#include "BrightnessMatching.h"

#include "BrightnessContrastSaturation.h"
#include "MeanColor.h"

namespace {

// The tables of the steps -4 x j and +4 x j percent, j = 0..30.
struct TStepLevels {
    // Entry 0 holds the table of a 0 percent step. The loops start there, so the first step they
    // count applies that table.
    std::array<TLevels, LastBrightnessStep + 1> darker{};
    std::array<TLevels, LastBrightnessStep + 1> lighter{};
    TStepLevels()
    {
        for (int j = 0; j <= LastBrightnessStep; ++j) {
            darker[static_cast<std::size_t>(j)] = BrightnessLevelsOf(-BrightnessStep * j);
            lighter[static_cast<std::size_t>(j)] = BrightnessLevelsOf(BrightnessStep * j);
        }
    }
};

// Maps every value through levels and weights it by its pixel count. For example, 100 pixels at 10
// mapped to 20 and 100 pixels at 30 mapped to 40 sum to 6,000 over 200 pixels.
std::uint8_t MeanThrough(const std::array<std::uint64_t, 256>& histogram, const TLevels& levels,
                         std::int64_t pixels)
{
    std::uint64_t sum = 0;
    for (std::size_t v = 0; v < 256; ++v)
        sum += histogram[v] * levels[v];
    return ChannelMean(sum, pixels);
}

} // namespace

TChannelHistograms ChannelHistogramsOf(const TIEBitmap& picture)
{
    TChannelHistograms histograms;
    // Reads each row as three bytes per pixel, in blue, green, red order.
    for (int y = 0; y < picture.BitmapHeight(); ++y) {
        const std::uint8_t* pixel = picture.RowPointer(y);
        for (int x = 0; x < picture.BitmapWidth(); ++x, pixel += 3) {
            ++histograms.blue[pixel[0]];
            ++histograms.green[pixel[1]];
            ++histograms.red[pixel[2]];
        }
    }
    // Multiplied in 64 bits so that large pictures do not overflow int.
    histograms.pixels = static_cast<std::int64_t>(picture.BitmapWidth()) * picture.BitmapHeight();
    return histograms;
}

std::int32_t MeanBrightness(const TColorBGR& colour)
{
    // Summed as unsigned, so the largest sum is 765. Integer division truncates: (10, 20, 31)
    // gives 61 / 3 = 20.
    return static_cast<std::int32_t>((unsigned{colour.b} + colour.g + colour.r) / 3U);
}

TBrightnessMatch MatchBrightnessOnLevels(const TChannelHistograms& histograms, TColorBGR meanColor,
                                         std::int32_t referenceBrightness)
{
    static const TStepLevels steps;
    TBrightnessMatch match;
    // Starts from the identity table so that the step tables can compose onto it.
    for (std::size_t v = 0; v < 256; ++v)
        match.levels[v] = static_cast<std::uint8_t>(v);
    match.meanColor = meanColor;
    match.brightness = MeanBrightness(meanColor);
    const auto step = [&](const TLevels& stepLevels) {
        // After k steps, each entry holds v passed through all k tables in turn.
        for (std::uint8_t& level : match.levels)
            level = stepLevels[level];
        // An empty picture has no mean, so black is used instead.
        if (histograms.pixels > 0)
            match.meanColor =
                MakeColorBGR(MeanThrough(histograms.red, match.levels, histograms.pixels),
                             MeanThrough(histograms.green, match.levels, histograms.pixels),
                             MeanThrough(histograms.blue, match.levels, histograms.pixels));
        else
            match.meanColor = TColorBGR{};
        match.brightness = MeanBrightness(match.meanColor);
    };
    // Stops at the first step that leaves the picture strictly darker than the reference, or after
    // the last table.
    if (match.brightness > referenceBrightness) {
        for (const TLevels& stepLevels : steps.darker) {
            step(stepLevels);
            ++match.darkerSteps;
            if (match.brightness < referenceBrightness)
                break;
        }
    }
    // This also runs when darkening overshot, so a match can count both darker and lighter steps.
    // An exactly equal brightness takes no steps at all.
    if (match.brightness < referenceBrightness) {
        for (const TLevels& stepLevels : steps.lighter) {
            step(stepLevels);
            ++match.lighterSteps;
            if (match.brightness > referenceBrightness)
                break;
        }
    }
    return match;
}
