#pragma once

#include "imaging/BmpHeader.h"

#include <QIODevice>
#include <QImage>

#include <cstdint>
#include <optional>

// The bytes that ReadRunLengthBmp reads of a file of the given size and holds beside the
// picture: the palette and, from the pixel data offset on, as much of the stream as a sound
// stream can take (a run of one pixel for every pixel of the padded rows, an end-of-line mark
// after each row and the end-of-picture mark) or as the file holds. Only asked of an allowed
// picture, whose few pixels keep the product far from overflow.
std::int64_t RunLengthBytesRead(const BmpHeader& header, std::int64_t fileSize);

// The picture of a run-length compressed ".bmp" file (8 or 4 bits per pixel) of the given
// size and headers, as palette indices with the file's colours, read from the device: its
// palette, then its stream from the pixel data offset on, and no other byte. Nothing when the
// stream is not sound: a run or jump that goes past the row's padded width (writers may run
// into the padding, whose pixels are dropped) or past the last row, data that ends inside a
// run, or no end-of-picture mark. Pixels that the stream skips (jumps, rows or the picture
// ended early) take palette index 0, so every load of a file gives the same picture.
std::optional<QImage> ReadRunLengthBmp(QIODevice& device, const BmpHeader& header,
                                       std::int64_t fileSize);
