#pragma once

#include "IEBitmap.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class PictureMemoryBudget;

// The most pixels a picture may have to be read: 128 Mi, 384 MiB at 24 bits per pixel and
// 512 MiB at 32. A bigger picture is refused like a damaged file.
constexpr std::int64_t LargestPicturePixels = std::int64_t{1} << 27;

// Reads the picture of a file (the path in the file system's own bytes), its format decided
// from the content first and from the extension second, so a ".bmp" file holding a PNG reads
// as a PNG. Only the bytes the picture needs are read. Nothing when the file cannot be read,
// is damaged, has more than LargestPicturePixels or would need more memory than its size can
// justify, all judged by the size the picture is decoded at, which must be known before
// decoding (DecodedPictureSize). It touches nothing but the file, so any thread may call it.
std::optional<QImage> ReadPictureFile(const std::string& path);

// The same for the bytes of a file whose name has the given extension (without the dot).
std::optional<QImage> DecodePicture(QByteArray bytes, const QString& extension);

class BmpBandReader;

// How a BMP that a BmpBandReader reads is made into a bitmap from its rows, a band at a time,
// so that its whole decoded picture is never held: the bytes the making holds beside the band
// it reads, for a picture of the given size, and the making, which gives nothing when the
// picture cannot be read.
struct BmpBandsConversion {
    std::function<std::int64_t(QSize)> heldBytes;
    std::function<std::optional<TIEBitmap>(BmpBandReader&)> convert;
};

// The picture of a file, read as ReadPictureFile reads it, made into a bitmap by convert, which
// holds up to bytesPerPixel bytes for each pixel of the picture beside it; or, when bands are
// given and the file is a BMP that a BmpBandReader reads, by bands, to the same pixels.
std::optional<TIEBitmap> ConvertPictureFile(const std::string& path,
                                            const std::function<TIEBitmap(QImage)>& convert,
                                            int bytesPerPixel,
                                            const BmpBandsConversion* bands = nullptr);

// The picture of a file as a bitmap: a black-and-white picture as ie1g, one with an alpha
// channel as ie32RGB, every other as ie24RGB. A plain 24-bit BMP is read straight into the
// bitmap, so it is held once at its own size.
std::optional<TIEBitmap> LoadPictureFile(const std::string& path);

// The picture of a plain 24-bit BMP file sampled nearest-neighbour, as SampledNearestNeighbour
// samples, to the size that sampledSize gives for the picture's own, in ie24RGB; only the
// sampled rows are read, so it costs a few rows of memory whatever the picture's size. Nothing
// when the file is no such picture, is damaged or is too big to read.
std::optional<TIEBitmap> SamplePlain24BitBmpFile(const std::string& path,
                                                 const std::function<QSize(QSize)>& sampledSize);

// The budget in which every load of a picture file above holds the memory that its headers
// say it takes at its peak, from before its pixels are read until its result is made: as many
// bytes as the biggest picture allowed takes decoded. So however many threads load pictures,
// they hold about one big picture at a time, and small pictures still load side by side. A
// load that fails once its headers have passed is tried once more holding the whole budget
// alone, so that the memory at hand never changes whether a file reads.
PictureMemoryBudget& PictureLoadingBudget();

// A seam for tests: called as each load of a picture file above starts, once its memory is
// let in, with whether the load holds the whole budget alone. Returning false, or throwing
// std::bad_alloc, makes that load fail as it would for lack of memory. Unset, it costs nothing.
void SetPictureLoadHook(std::function<bool(bool alone)> hook);
