#pragma once

#include "IEBitmap.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <string>

// Reads the picture of a file (the path in the file system's own bytes), its format decided
// from the content first and from the extension second, so a ".bmp" file holding a PNG reads
// as a PNG. Nothing when the file cannot be read, is damaged, or would need more memory than
// its size can justify.
std::optional<QImage> ReadPictureFile(const std::string& path);

// The same for the bytes of a file whose name has the given extension (without the dot).
std::optional<QImage> DecodePicture(QByteArray bytes, const QString& extension);

// The picture of a file as a bitmap: a black-and-white picture as ie1g, one with an alpha
// channel as ie32RGB, every other as ie24RGB.
std::optional<TIEBitmap> LoadPictureFile(const std::string& path);
