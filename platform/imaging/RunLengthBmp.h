#pragma once

#include "imaging/BmpHeader.h"

#include <QByteArray>
#include <QImage>

#include <optional>

// The picture of a run-length compressed ".bmp" file (8 or 4 bits per pixel) from its bytes
// and headers, as palette indices with the file's colours. Nothing when the stream is not
// sound: a run or jump that goes past the row's padded width (writers may run into the
// padding, whose pixels are dropped) or past the last row, data that ends inside a run, or
// no end-of-picture mark. Pixels that the stream skips (jumps, rows or the picture ended
// early) take palette index 0, so every load of a file gives the same picture.
std::optional<QImage> DecodeRunLengthBmp(const QByteArray& bytes, const BmpHeader& header);
