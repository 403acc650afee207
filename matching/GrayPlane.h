#pragma once

#include "IEBitmap.h"

#include <cstdint>
#include <vector>

// The sums of a picture's gray values over the blocks of Side x Side pixels that lie wholly
// inside it, from the top left, row of blocks after row of blocks: a summary small enough to
// keep for many pictures, from which a lower bound of two pictures' differences follows.
struct TBlockSums {
    static constexpr int Side = 8;

    int across = 0;
    int down = 0;
    std::vector<std::int32_t> sums;

    const std::int32_t* Row(int row) const
    {
        return sums.data() + static_cast<std::ptrdiff_t>(row) * across;
    }
};

// The gray values of a 24-bit picture, one byte per pixel, each row padded with zeros to a
// multiple of RowAlignment bytes so that a row can be read in wide steps, with their block
// sums.
struct TGrayPlane {
    static constexpr int RowAlignment = 32;

    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> gray;
    TBlockSums blocks;

    const std::uint8_t* Row(int y) const
    {
        return gray.data() + static_cast<std::ptrdiff_t>(y) * stride;
    }
};

// The plane of an ie24RGB picture; gray values as GrayValue gives them.
TGrayPlane GrayPlaneOf(const TIEBitmap& picture);

// The plane of an ie24RGB picture whose every channel value v is first replaced by levels[v].
TGrayPlane GrayPlaneOf(const TIEBitmap& picture, const std::uint8_t* levels);

// The block sums of that plane alone.
TBlockSums BlockSumsOf(const TIEBitmap& picture, const std::uint8_t* levels);
