#pragma once

#include "imaging/DeviceWindow.h"

#include <QByteArray>
#include <QImageReader>
#include <QSize>

#include <cstdint>
#include <optional>

// The size of the picture that Qt's decoder of a format other than BMP allocates for a file,
// learnt from the file's headers before any pixel is decoded, the reader left ready to read.
// A GIF decodes at its logical screen's size, which the reader's own size does not tell (it
// gives the first frame's), and an icon whose first image is a BMP at the size of that
// image's own header, which may differ from its directory entry; PNG, JPEG, the portable maps,
// XBM and XPM decode at the size their readers take from their headers. Nothing for an icon
// whose first image is a PNG (see PngHeldByIcon), for any other format, whose size cannot be
// learnt first, and for headers that hold no size.
std::optional<QSize> DecodedPictureSize(QImageReader& reader, const QByteArray& format);

// Where the PNG lies that is the first image of an icon file of fileSize bytes: Qt's icon
// decoder reads as many bytes as the directory entry claims from where it says, ending early
// with the file, and decodes them as a PNG file. Nothing when the icon's first image is no PNG.
std::optional<FileRange> PngHeldByIcon(QIODevice& device, qint64 fileSize);

// The bytes that Qt's decoder of a format other than BMP holds beside the picture it makes,
// learnt from the file's headers before any pixel is decoded: the copy of what lies under a
// GIF's first frame when that frame is to be restored, the coefficients of a JPEG read in
// more than one scan (JpegCoefficientBytes), the colour table and strings of an XPM read
// through XpmNeededBytes; none for any other picture. The device is left where it was.
std::int64_t DecoderBytesBeside(QIODevice& device, const QByteArray& format, QSize size);
