#pragma once

#include "BmpWriter.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

// Pictures for the benchmarks' generated trees.

// Every picture is this small, so a tree of thousands is quick to write.
constexpr int PictureWidth = 64;
constexpr int PictureHeight = 48;
// How much a lighter copy raises each channel.
constexpr std::uint32_t CopyLightening = 24;
// The files are spread over this many sibling folders.
constexpr int PictureFolders = 20;

// The folder, relative to the tree's root and ending in "/", that the k-th file goes in.
inline std::string PictureFolder(int k)
{
    return "set" + std::to_string(k % PictureFolders) + "/";
}

// Every pixel a random colour, so no two pictures are alike.
inline TestSupport::BmpPicture Noise(std::mt19937& random, int width, int height)
{
    TestSupport::BmpPicture picture = TestSupport::Filled(width, height, 0);
    std::uniform_int_distribution<std::uint32_t> channel(0, 255);
    for (std::uint32_t& pixel : picture.pixels) {
        pixel = channel(random) << 16 | channel(random) << 8 | channel(random);
    }
    return picture;
}

// The picture with every channel raised by the amount, held at 255.
inline TestSupport::BmpPicture Lighter(TestSupport::BmpPicture picture, std::uint32_t amount)
{
    for (std::uint32_t& pixel : picture.pixels) {
        std::uint32_t lighter = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t value = std::min(255U, ((pixel >> shift) & 0xFFU) + amount);
            lighter |= value << shift;
        }
        pixel = lighter;
    }
    return picture;
}
