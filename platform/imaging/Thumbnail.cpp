#include "imaging/Thumbnail.h"

#include "imaging/NearestNeighbour.h"
#include "imaging/PictureConversion.h"
#include "imaging/PictureLoading.h"
#include "imaging/TransparentPixels.h"

#include <algorithm>
#include <cstdint>

namespace {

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
                const std::uint8_t* row = picture.RowPointer(sy);
                for (int sx = columns.first; sx < columns.last; ++sx) {
                    white += PixelBitIsSet(row, sx) ? 1 : 0;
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

// Scaled from the picture itself, its fully transparent pixels grayed first in its own
// pixels where it has an alpha channel, so a big picture is not copied whole on the way.
TIEBitmap smoothed(QImage picture, ThumbnailSize size)
{
    if (picture.hasAlphaChannel()) {
        picture = std::move(picture).convertToFormat(QImage::Format_ARGB32);
        GrayOutTransparentPixels(picture);
    }
    return BitmapFromImage(
        picture.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

ThumbnailSize FitIntoThumbnailBox(int width, int height)
{
    const double scale = std::min(static_cast<double>(ThumbnailBox) / width,
                                  static_cast<double>(ThumbnailBox) / height);
    return ThumbnailSize{std::max(1, static_cast<int>(width * scale)),
                         std::max(1, static_cast<int>(height * scale))};
}

TIEBitmap MakeThumbnail(QImage picture, TResampleFilter filter)
{
    const ThumbnailSize size = FitIntoThumbnailBox(picture.width(), picture.height());
    if (size == ThumbnailSize{picture.width(), picture.height()}) {
        return BitmapFromImage(picture);
    }
    if (IsBlackAndWhite(picture)) {
        return averagedGray(BitmapFromImage(picture), size);
    }
    if (filter == rfFastLinear) {
        return smoothed(std::move(picture), size);
    }
    TIEBitmap thumbnail =
        BitmapFromImage(SampledNearestNeighbour(picture, size.width, size.height));
    GrayOutTransparentPixels(thumbnail);
    return thumbnail;
}

std::optional<TIEBitmap> ThumbnailOfFile(const std::string& path, TResampleFilter filter)
{
    // A plain 24-bit BMP, the common file, is sampled straight from the file: only the rows
    // the thumbnail takes are read.
    if (filter == rfNone) {
        std::optional<TIEBitmap> sampled = SamplePlain24BitBmpFile(path, [](QSize picture) {
            const ThumbnailSize size = FitIntoThumbnailBox(picture.width(), picture.height());
            return QSize(size.width, size.height);
        });
        if (sampled) {
            return sampled;
        }
    }
    // Sampling holds little beside the picture; a black-and-white picture is copied once at
    // one bit a pixel, and smoothing copies it whole at four bytes a pixel.
    return ConvertPictureFile(
        path, [filter](QImage picture) { return MakeThumbnail(std::move(picture), filter); },
        filter == rfFastLinear ? 4 : 1);
}
