/*
 * Builds an ie24RGB test picture whose every byte is drawn from 0 to 255 by the caller's
 * generator, so a seeded generator repeats it.
 */
#pragma once

#include "IEBitmap.h"

#include <cstdint>
#include <random>

// An ie24RGB picture of random pixels.
inline TIEBitmap RandomPicture(std::mt19937& random, int width, int height)
{
    TIEBitmap picture(width, height, ie24RGB);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 3 * width; ++x)
            picture.RowPointer(y)[x] = static_cast<std::uint8_t>(byte(random));
    return picture;
}
