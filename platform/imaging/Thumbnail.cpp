#include "imaging/Thumbnail.h"

#include "imaging/PictureConversion.h"
#include "imaging/TransparentPixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Target position i of count takes source position Trunc(i * (sourceCount / count)).
std::vector<int> nearestSourcePositions(int sourceCount, int count)
{
    const double ratio = static_cast<double>(sourceCount) / count;
    std::vector<int> positions(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        positions[static_cast<std::size_t>(i)] =
            std::min(static_cast<int>(i * ratio), sourceCount - 1);
    }
    return positions;
}

TIEBitmap sampledNearestNeighbour(const TIEBitmap& picture, ThumbnailSize size)
{
    const TIEPixelFormat format = picture.PixelFormatOfBitmap();
    const auto bytesPerPixel = static_cast<std::size_t>(BitsPerPixelOf(format) / 8);
    const std::vector<int> columns = nearestSourcePositions(picture.BitmapWidth(), size.width);
    const std::vector<int> rows = nearestSourcePositions(picture.BitmapHeight(), size.height);
    TIEBitmap thumbnail(size.width, size.height, format);
    thumbnail.SetPalette(picture.Palette());
    for (int y = 0; y < size.height; ++y) {
        const std::uint8_t* source = picture.RowPointer(rows[static_cast<std::size_t>(y)]);
        std::uint8_t* target = thumbnail.RowPointer(y);
        for (const int column : columns) {
            std::memcpy(target, source + static_cast<std::size_t>(column) * bytesPerPixel,
                        bytesPerPixel);
            target += bytesPerPixel;
        }
    }
    return thumbnail;
}

// The source span [first, last) that target position i of count covers; at least one.
struct Span {
    int first;
    int last;
};

Span coveredSpan(int i, int sourceCount, int count)
{
    const auto first = static_cast<int>(std::int64_t{i} * sourceCount / count);
    const auto last = static_cast<int>(std::int64_t{i + 1} * sourceCount / count);
    return Span{first, std::max(last, first + 1)};
}

bool isWhite(const TIEBitmap& picture, int x, int y)
{
    return (picture.RowPointer(y)[x / 8] & (0x80U >> (x % 8))) != 0;
}

TIEBitmap averagedGray(const TIEBitmap& picture, ThumbnailSize size)
{
    TIEBitmap thumbnail(size.width, size.height, ie24RGB);
    for (int y = 0; y < size.height; ++y) {
        const Span rows = coveredSpan(y, picture.BitmapHeight(), size.height);
        std::uint8_t* target = thumbnail.RowPointer(y);
        for (int x = 0; x < size.width; ++x) {
            const Span columns = coveredSpan(x, picture.BitmapWidth(), size.width);
            std::int64_t white = 0;
            for (int sy = rows.first; sy < rows.last; ++sy) {
                for (int sx = columns.first; sx < columns.last; ++sx) {
                    white += isWhite(picture, sx, sy) ? 1 : 0;
                }
            }
            const std::int64_t count =
                std::int64_t{rows.last - rows.first} * (columns.last - columns.first);
            const auto gray = static_cast<std::uint8_t>((white * 255 + count / 2) / count);
            target[3 * x] = target[3 * x + 1] = target[3 * x + 2] = gray;
        }
    }
    return thumbnail;
}

TIEBitmap smoothed(const TIEBitmap& picture, ThumbnailSize size)
{
    return BitmapFromImage(ImageFromBitmap(picture).scaled(
        size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

ThumbnailSize FitIntoThumbnailBox(int width, int height)
{
    const double scale = std::min(static_cast<double>(ThumbnailBox) / width,
                                  static_cast<double>(ThumbnailBox) / height);
    return ThumbnailSize{std::max(1, static_cast<int>(width * scale)),
                         std::max(1, static_cast<int>(height * scale))};
}

TIEBitmap MakeThumbnail(const TIEBitmap& picture, TResampleFilter filter)
{
    const ThumbnailSize size = FitIntoThumbnailBox(picture.BitmapWidth(), picture.BitmapHeight());
    if (size == ThumbnailSize{picture.BitmapWidth(), picture.BitmapHeight()}) {
        return picture;
    }
    if (picture.PixelFormatOfBitmap() == ie1g) {
        return averagedGray(picture, size);
    }
    const auto scaled = [&](const TIEBitmap& source) {
        return filter == rfNone ? sampledNearestNeighbour(source, size) : smoothed(source, size);
    };
    if (picture.PixelFormatOfBitmap() == ie32RGB) {
        TIEBitmap opaque = picture;
        GrayOutTransparentPixels(opaque);
        return scaled(opaque);
    }
    return scaled(picture);
}
