#pragma once

#include "IEBitmap.h"

#include <QImage>

#include <optional>
#include <string>

// How the thumbnail store scales a picture that is not already of thumbnail size.
enum TResampleFilter { rfNone, rfFastLinear };

struct ThumbnailSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ThumbnailSize&, const ThumbnailSize&) = default;
};

constexpr int ThumbnailBox = 100;

// The size of a picture fitted into the thumbnail box with its aspect ratio kept; small
// pictures are enlarged. Each side is at least 1.
ThumbnailSize FitIntoThumbnailBox(int width, int height);

// The thumbnail of a picture. A picture of its fitted size is kept as it is; otherwise its
// fully transparent pixels turn gray first, a black-and-white picture becomes 24-bit gray
// levels averaged over the pixels each target pixel covers, and any other picture keeps its
// format and is sampled nearest-neighbour (rfNone) or smoothed (rfFastLinear).
TIEBitmap MakeThumbnail(QImage picture, TResampleFilter filter);

// The thumbnail of a file (the path in the file system's own bytes); nothing when it cannot
// be read as a picture or is too big to hold. A function of the file alone that touches no
// shared state, so any thread may call it.
std::optional<TIEBitmap> ThumbnailOfFile(const std::string& path, TResampleFilter filter);
