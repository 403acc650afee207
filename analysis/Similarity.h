#pragma once

#include "IEBitmap.h"

#include <cstdint>

// How alike two ie24RGB pictures are over their top-left overlap, from 0.0 (black against
// white everywhere) to 1.0 (the same gray values everywhere): one minus the mean of the gray
// values' absolute differences over 255. An ie8g or ie8p difference map, when given, becomes
// the size of the overlap and receives each pixel's difference. 0.0 when either picture is not
// ie24RGB, or the overlap holds no pixel.
double GraySimilarity(const TIEBitmap& first, const TIEBitmap& second, TIEBitmap* differenceMap);

// The share d / 255.0 that a gray difference d adds to the running sum of the measure.
double DifferenceShare(int difference);

// The measure from the running sum of the shares over an overlap of pixelCount pixels: 0.0 for
// an overlap without pixels.
double SimilarityOfShareSum(double shareSum, std::int64_t pixelCount);
