#pragma once

#include "IEBitmap.h"

#include <cstdint>
#include <vector>

// The gray values of a 24-bit picture, one byte per pixel, each row padded with zeros to a
// multiple of RowAlignment bytes so that a row can be read in wide steps; and the sums of the
// gray values over the blocks of BlockSide x BlockSide pixels that lie wholly inside it, from
// the top left, row of blocks after row of blocks.
struct TGrayPlane {
    static constexpr int RowAlignment = 32;
    static constexpr int BlockSide = 8;

    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> gray;
    int blocksAcross = 0;
    int blocksDown = 0;
    std::vector<std::int32_t> blockSums;

    const std::uint8_t* Row(int y) const
    {
        return gray.data() + static_cast<std::ptrdiff_t>(y) * stride;
    }
};

// The plane of an ie24RGB picture; gray values as GrayValue gives them.
TGrayPlane GrayPlaneOf(const TIEBitmap& picture);

// The plane of an ie24RGB picture whose every channel value v is first replaced by levels[v].
TGrayPlane GrayPlaneOf(const TIEBitmap& picture, const std::uint8_t* levels);
