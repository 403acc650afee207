#pragma once

#include "ColorBGR.h"
#include "IEBitmap.h"

#include <cstdint>
#include <ostream>
#include <vector>

// Tiny pictures written as rows of pixels from the top, and read back the same way.
using PixelRows = std::vector<std::vector<TColorBGR>>;
using ByteRows = std::vector<std::vector<std::uint8_t>>;

constexpr TColorBGR Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return MakeColorBGR(red, green, blue);
}

constexpr TColorBGR Gray(std::uint8_t level)
{
    return MakeColorBGR(level, level, level);
}

// An ie24RGB picture.
TIEBitmap Picture24(const PixelRows& rows);
// A picture of one byte per pixel (ie8g or ie8p).
TIEBitmap Picture8(const ByteRows& rows, TIEPixelFormat format);
// A width x height ie24RGB picture of one colour.
TIEBitmap Filled24(int width, int height, TColorBGR colour);

// Every pixel's colour, whatever the format.
PixelRows PixelsOf(const TIEBitmap& bitmap);
// Every byte of a one-byte-per-pixel picture.
ByteRows BytesOf(const TIEBitmap& bitmap);

void PrintTo(const TColorBGR& colour, std::ostream* out);
