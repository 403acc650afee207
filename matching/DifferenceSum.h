#pragma once

#include "GrayPlane.h"

#include <cstdint>

// The exact sum of |a - b| over the top-left width x height pixels of both planes, which both
// must cover. Uses the processor's 256-bit integer instructions when it has them.
std::uint64_t DifferenceSum(const TGrayPlane& first, const TGrayPlane& second, int width,
                            int height);

// The same sum, one pixel at a time, on any processor.
std::uint64_t DifferenceSumPortable(const TGrayPlane& first, const TGrayPlane& second, int width,
                                    int height);
