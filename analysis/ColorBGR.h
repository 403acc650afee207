#pragma once

#include <cstdint>

// A colour as three bytes in the order of a 24-bit pixel in memory: blue, green, red.
struct TColorBGR {
    std::uint8_t b = 0;
    std::uint8_t g = 0;
    std::uint8_t r = 0;

    friend bool operator==(const TColorBGR&, const TColorBGR&) = default;
};

constexpr TColorBGR MakeColorBGR(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return TColorBGR{blue, green, red};
}
