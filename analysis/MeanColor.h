#pragma once

#include "ColorBGR.h"
#include "IEBitmap.h"
#include "IEMask.h"

#include <cstdint>

// A channel's mean over count pixels from the exact sum of its values, truncated.
std::uint8_t ChannelMean(std::uint64_t sum, std::int64_t count);

// The mean colour of the pixels of an ie24RGB bitmap inside x1..x2, y1..y2 (right and bottom
// exclusive, clipped to the bitmap), each channel's mean truncated. With a mask that is not
// empty, the bitmap is a copy of the mask's bounding box and only the pixels that the mask
// selects count. The result is (0, 0, 0) when no pixel counts, and left as it was when the
// bitmap is not ie24RGB.
void MeanColorOfRect(const TIEBitmap& bitmap, const TIEMask* mask, int x1, int y1, int x2, int y2,
                     TColorBGR& result);
