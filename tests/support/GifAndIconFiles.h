#pragma once

#include <QImage>

#include <cstdint>
#include <string>

namespace TestSupport {

// A GIF whose logical screen is screenWidth x screenHeight and whose one frame, of a single
// colour, is frameWidth x frameHeight at (left, top); a comment before the frame when asked,
// and a graphic control block giving the frame's disposal (3: restore what was there before)
// when disposal is not negative.
struct GifLayout {
    int screenWidth = 1;
    int screenHeight = 1;
    int left = 0;
    int top = 0;
    int frameWidth = 1;
    int frameHeight = 1;
    bool comment = false;
    int disposal = -1;
};
std::string GifBytes(const GifLayout& layout);

// An icon file of one 32-bit image whose directory entry says entryWidth x entryHeight
// (0 standing for 256) and whose own header says width x height, its pixels and mask in full.
struct IconLayout {
    int entryWidth = 1;
    int entryHeight = 1;
    int width = 1;
    int height = 1;
};
std::string IconBytes(const IconLayout& layout);

// An icon file whose first image is the given PNG, whatever the directory entry says
// (entryWidth x entryHeight), the entry claiming claimedBytes for it, or the PNG's own length
// when negative.
std::string IconWithPng(const std::string& png, int entryWidth, int entryHeight,
                        std::int64_t claimedBytes = -1);

// The picture as a PNG file.
std::string PngBytes(const QImage& image);

// The picture as a JPEG file, in one scan or progressive.
std::string JpegBytes(const QImage& image, bool progressive);

} // namespace TestSupport
