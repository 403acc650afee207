#pragma once

#include "ColorBGR.h"

#include <cstdint>

// How much each channel weighs in a pixel's gray value; the three add up to 100.
struct TGrayWeights {
    int R;
    int G;
    int B;
};

inline constexpr TGrayWeights GrayWeights{21, 71, 8};

// The weighted gray value of a pixel, 0..255: (R * 21 + G * 71 + B * 8) div 100.
constexpr int GrayValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return (red * GrayWeights.R + green * GrayWeights.G + blue * GrayWeights.B) / 100;
}

constexpr int GrayValue(TColorBGR colour)
{
    return GrayValue(colour.r, colour.g, colour.b);
}

// The gray value of a 24-bit pixel as it lies in a row: blue, green, red.
constexpr int GrayValue(const std::uint8_t* pixel)
{
    return GrayValue(pixel[2], pixel[1], pixel[0]);
}
