#include "imaging/ShownPicture.h"

#include "imaging/NearestNeighbour.h"
#include "imaging/PictureConversion.h"

namespace {

// Four times the largest view of the program's windows, enough for any screen scale.
constexpr int LargestShownSide = 512;

} // namespace

bool HoldsNoPicture(const TIEBitmap& picture)
{
    return picture.BitmapWidth() <= 1 && picture.BitmapHeight() <= 1;
}

QSize ShownSizeOf(const QSize& picture)
{
    const QSize box(LargestShownSide, LargestShownSide);
    if (picture.width() <= box.width() && picture.height() <= box.height()) {
        return picture;
    }
    return picture.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// A picture larger than LargestShownSide either way is sampled straight from the bitmap to
// twice the reduced size, which smoothing then halves, since smoothing the whole picture would
// first copy it into another format.
QImage ShownCopyOf(const TIEBitmap& picture)
{
    if (HoldsNoPicture(picture)) {
        return {};
    }
    const QImage pixels = ImageOverBitmap(picture);
    const QImage::Format shownFormat =
        pixels.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QSize reduced = ShownSizeOf(pixels.size());
    if (reduced == pixels.size()) {
        return pixels.convertToFormat(shownFormat);
    }
    const QSize sampled = (reduced * 2).boundedTo(pixels.size());
    return SampledNearestNeighbour(pixels, sampled.width(), sampled.height())
        .convertToFormat(shownFormat)
        .scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
