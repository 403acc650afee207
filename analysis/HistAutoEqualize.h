#pragma once

#include "IEBitmap.h"
#include "ImageEnProc.h"

#include <array>
#include <cstdint>

// How many pixels hold each gray level.
using TGrayHistogram = std::array<std::uint32_t, 256>;

// The gray histogram of the pixels of an ie24RGB bitmap inside x1..x2, y1..y2 (right and bottom
// exclusive, clipped to the bitmap).
TGrayHistogram ColorHistogram(const TIEBitmap& bitmap, int x1, int y1, int x2, int y2);

// Spreads the gray levels of the whole ie24RGB bitmap over 0..255 and rewrites the pixels of
// x1..x2, y1..y2 (right and bottom exclusive); a pixel of a crowded level takes its 3 x 3
// neighbourhood's mean when that mean stays within the level's share. Every neighbourhood is
// read from the unchanged picture. A bitmap of another format is left alone.
void HistAutoEqualizeRect(TIEBitmap& bitmap, int x1, int y1, int x2, int y2,
                          const TIEProgressEvent& onProgress, TImageEnProc* sender);
