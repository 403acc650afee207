#pragma once

#include "IEBitmap.h"
#include "ImageEnProc.h"

#include <array>
#include <cstdint>

// The multiplier for a change of brightness or saturation in percent: Trunc((percent / 100 + 1)
// * 256), so 0 % gives 256; held within the range of an int.
int PercentToMultiplier(int percent);

// Rewrites every pixel of an ie24RGB bitmap through three tables: saturation first (each
// channel's distance from the pixel's mean scaled by saturationMultiplier / 256), then
// brightness (the distance of a level from 1 scaled by brightnessMultiplier / 256), then
// contrast (in percent, around level 170). Every stage stays within 0..255. A bitmap of another
// format is left alone.
void ApplyBrightnessContrastSaturation(TIEBitmap& bitmap, int brightnessMultiplier, int contrast,
                                       int saturationMultiplier, const TIEProgressEvent& onProgress,
                                       TImageEnProc* sender);

// The level each channel value takes at a brightness in percent with contrast and saturation
// 0: saturation 0 leaves every channel as it is, so each channel goes through the brightness
// and contrast tables by itself and the whole adjustment is this one table.
std::array<std::uint8_t, 256> BrightnessLevelsOf(int brightness);
