#include "imaging/Thumbnail.h"

#include "imaging/BmpBands.h"
#include "imaging/NearestNeighbour.h"
#include "imaging/PictureConversion.h"
#include "imaging/PictureLoading.h"
#include "imaging/TransparentPixels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

std::vector<Span> coveredSpans(int sourceCount, int count)
{
    std::vector<Span> spans;
    for (int i = 0; i < count; ++i) {
        spans.push_back(coveredSpan(i, sourceCount, count));
    }
    return spans;
}

// A black-and-white picture in 24-bit gray levels, each the share of white among the source
// pixels that its target pixel covers, summed from the picture's ie1g rows as they are handed
// from the top, so that the picture need not be held whole.
class AveragedGray {
  public:
    AveragedGray(int sourceWidth, int sourceHeight, ThumbnailSize size)
        : size_(size), columns_(coveredSpans(sourceWidth, size.width)),
          rows_(coveredSpans(sourceHeight, size.height)),
          white_(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height))
    {
    }

    // Adds the rows of a band whose first row is source row top; bands come in order.
    void Add(const TIEBitmap& band, int top)
    {
        std::vector<std::int64_t> whiteInColumns(columns_.size());
        for (int y = 0; y < band.BitmapHeight(); ++y) {
            const int sourceRow = top + y;
            const std::uint8_t* row = band.RowPointer(y);
            for (std::size_t x = 0; x < columns_.size(); ++x) {
                whiteInColumns[x] = 0;
                for (int sx = columns_[x].first; sx < columns_[x].last; ++sx) {
                    whiteInColumns[x] += PixelBitIsSet(row, sx) ? 1 : 0;
                }
            }
            // Both ends of the spans grow down the target, so the rows that cover this one
            // lie together and those ended before it never cover a later one.
            while (firstOpenRow_ < rows_.size() && rows_[firstOpenRow_].last <= sourceRow) {
                ++firstOpenRow_;
            }
            for (std::size_t target = firstOpenRow_;
                 target < rows_.size() && rows_[target].first <= sourceRow; ++target) {
                for (std::size_t x = 0; x < columns_.size(); ++x) {
                    white_[target * columns_.size() + x] += whiteInColumns[x];
                }
            }
        }
    }

    TIEBitmap Gray() const
    {
        TIEBitmap thumbnail(size_.width, size_.height, ie24RGB);
        for (std::size_t y = 0; y < rows_.size(); ++y) {
            std::uint8_t* target = thumbnail.RowPointer(static_cast<int>(y));
            for (std::size_t x = 0; x < columns_.size(); ++x) {
                const std::int64_t count = std::int64_t{rows_[y].last - rows_[y].first} *
                                           (columns_[x].last - columns_[x].first);
                const std::int64_t white = white_[y * columns_.size() + x];
                const auto gray = static_cast<std::uint8_t>((white * 255 + count / 2) / count);
                target[3 * x] = target[3 * x + 1] = target[3 * x + 2] = gray;
            }
        }
        return thumbnail;
    }

  private:
    ThumbnailSize size_;
    std::vector<Span> columns_;
    std::vector<Span> rows_;
    std::vector<std::int64_t> white_; // of each target pixel, row by row
    std::size_t firstOpenRow_ = 0;    // the first target row whose span has not ended
};

// A nearest-neighbour sample as a thumbnail: its fully transparent pixels turn gray.
TIEBitmap thumbnailOfSample(const QImage& sample)
{
    TIEBitmap thumbnail = BitmapFromImage(sample);
    GrayOutTransparentPixels(thumbnail);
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

// Whether a BMP's picture is black and white, as its first row decodes; nothing when that row
// does not read.
std::optional<bool> isBlackAndWhite(BmpBandReader& reader)
{
    const std::optional<QImage> firstRow = reader.Read(0, 1);
    if (!firstRow) {
        return std::nullopt;
    }
    return IsBlackAndWhite(*firstRow);
}

// MakeThumbnail(picture, rfNone) of a BMP's decoded picture, made from its rows a band at a
// time: a black-and-white picture needs every row, a sample only the rows it takes, unless a
// row it does not take could name a colour that the palette lacks, which makes the whole
// picture unreadable.
std::optional<TIEBitmap> sampledFromBands(BmpBandReader& reader)
{
    const ThumbnailSize size = FitIntoThumbnailBox(reader.Width(), reader.Height());
    if (size == ThumbnailSize{reader.Width(), reader.Height()}) {
        return ReadBmpInBands(reader);
    }
    const std::optional<bool> blackAndWhite = isBlackAndWhite(reader);
    if (!blackAndWhite) {
        return std::nullopt;
    }
    if (*blackAndWhite) {
        AveragedGray gray(reader.Width(), reader.Height(), size);
        const bool read = reader.ReadBands(nullptr, [&gray](const QImage& band, int top) {
            gray.Add(BitmapFromImage(band), top);
            return true;
        });
        return read ? std::optional(gray.Gray()) : std::nullopt;
    }
    NearestNeighbourSampler sampler(QSize(reader.Width(), reader.Height()), size.width,
                                    size.height);
    const std::vector<int> rows = sampler.RowsTaken();
    const bool read = reader.ReadBands(reader.PaletteMayBeOverrun() ? nullptr : &rows,
                                       [&sampler](const QImage& band, int top) {
                                           sampler.Take(band, top);
                                           return true;
                                       });
    return read ? std::optional(thumbnailOfSample(std::move(sampler).Sample())) : std::nullopt;
}

// What sampledFromBands holds beside the band it reads, at most 16 bytes a thumbnail pixel:
// the sums of white and the gray levels, or the sample and its bitmap.
std::int64_t bytesHeldBySampling(QSize picture)
{
    const ThumbnailSize size = FitIntoThumbnailBox(picture.width(), picture.height());
    return std::int64_t{16} * size.width * size.height;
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
        AveragedGray gray(picture.width(), picture.height(), size);
        gray.Add(BitmapFromImage(picture), 0);
        return gray.Gray();
    }
    if (filter == rfFastLinear) {
        return smoothed(std::move(picture), size);
    }
    return thumbnailOfSample(SampledNearestNeighbour(picture, size.width, size.height));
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
    // Other BMPs are sampled from their rows as Qt decodes them a band at a time. Sampling a
    // decoded picture holds little beside it; a black-and-white picture is copied once at one
    // bit a pixel, and smoothing copies it whole at four bytes a pixel.
    static const BmpBandsConversion sampledBands{bytesHeldBySampling, sampledFromBands};
    return ConvertPictureFile(
        path, [filter](QImage picture) { return MakeThumbnail(std::move(picture), filter); },
        filter == rfFastLinear ? 4 : 1, filter == rfNone ? &sampledBands : nullptr);
}
