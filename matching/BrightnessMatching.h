#pragma once

#include "ColorBGR.h"
#include "IEBitmap.h"

#include <array>
#include <cstdint>

using TLevels = std::array<std::uint8_t, 256>;

// The "Similar" strength moves a candidate's brightness by BrightnessStep x j percent at step
// j, j = 0..LastBrightnessStep, in each direction.
constexpr int BrightnessStep = 4;
constexpr int LastBrightnessStep = 30;

// How many pixels of a picture hold each value, channel by channel.
struct TChannelHistograms {
    std::array<std::uint64_t, 256> blue{};
    std::array<std::uint64_t, 256> green{};
    std::array<std::uint64_t, 256> red{};
    std::int64_t pixels = 0;
};

TChannelHistograms ChannelHistogramsOf(const TIEBitmap& picture);

// (B + G + R) div 3.
std::int32_t MeanBrightness(const TColorBGR& colour);

// Where stepping a candidate's brightness towards a reference's ends: the levels that every
// channel value has gone through, the mean colour and brightness measured after the last step,
// and how many steps each of the two passes ran (which fixes the levels).
struct TBrightnessMatch {
    TLevels levels{};
    TColorBGR meanColor;
    std::int32_t brightness = 0;
    int darkerSteps = 0;
    int lighterSteps = 0;
};

// The brightness passes of the "Similar" strength on a picture of these histograms and of
// this measured mean colour: steps of -4 x j percent (j = 0..30) while it is brighter than the
// reference, until it is darker, then steps of +4 x j percent while it is darker, until it is
// brighter. With contrast and saturation 0 a step maps each channel value through one table,
// so the steps compose into one table, and the mean colour after each step follows exactly
// from the histograms.
TBrightnessMatch MatchBrightnessOnLevels(const TChannelHistograms& histograms, TColorBGR meanColor,
                                         std::int32_t referenceBrightness);
