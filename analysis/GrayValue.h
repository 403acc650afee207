#pragma once

#include <cstdint>

// The weighted gray value of a pixel: (R * 21 + G * 71 + B * 8) div 100.
int GrayValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
