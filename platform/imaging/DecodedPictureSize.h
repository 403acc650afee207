#pragma once

#include <QByteArray>
#include <QImageReader>
#include <QSize>

#include <optional>

// The size of the picture that Qt's decoder of a format other than BMP allocates for a file,
// learnt from the file's headers before any pixel is decoded, the reader left ready to read.
// A GIF decodes at its logical screen's size, which the reader's own size does not tell (it
// gives the first frame's), and an icon at the size of its first image's own header, which
// may differ from its directory entry; PNG, JPEG, the portable maps, XBM and XPM decode at
// the size their readers take from their headers. Nothing for any other format, whose size
// cannot be learnt first, and for headers that hold no size.
std::optional<QSize> DecodedPictureSize(QImageReader& reader, const QByteArray& format);
