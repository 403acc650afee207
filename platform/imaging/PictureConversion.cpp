#include "imaging/PictureConversion.h"

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Pictures are converted a band of rows at a time, so that a big one is never held twice
// over in full; a band holds about this many pixels, and at least one row.
constexpr int BandPixels = 1 << 16;

TIEBitmap blackAndWhiteBitmap(const QImage& image)
{
    const QImage mono = image.convertToFormat(QImage::Format_Mono);
    const QList<QRgb> colours = mono.colorTable();
    TIEBitmap bitmap(mono.width(), mono.height(), ie1g);
    for (int y = 0; y < mono.height(); ++y) {
        std::uint8_t* row = bitmap.RowPointer(y);
        for (int x = 0; x < mono.width(); ++x) {
            if ((colours.value(mono.pixelIndex(x, y)) & 0xFFFFFFU) != 0) {
                SetPixelBit(row, x, true);
            }
        }
    }
    return bitmap;
}

// Gives the memory of a picture's rows above row end back to the system, in whole pages
// within them, which read as zeros afterwards. Only for a picture that nothing reads again.
void discardRowsAbove(const QImage& image, int end)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(image.constBits());
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + static_cast<std::uintptr_t>(image.bytesPerLine()) *
                                             static_cast<std::uintptr_t>(end)) /
                                page * page;
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
}

// The pixels of a picture, through RGB32 or ARGB32 (rgbFormat), as ie24RGB or ie32RGB; with
// release, the picture's rows are given back as they are converted.
TIEBitmap bitmapFromRgb(const QImage& image, QImage::Format rgbFormat, TIEPixelFormat format,
                        bool release)
{
    const int bytesPerPixel = BitsPerPixelOf(format) / 8;
    const int bandRows = std::max(1, BandPixels / std::max(1, image.width()));
    TIEBitmap bitmap(image.width(), image.height(), format);
    for (int top = 0; top < image.height(); top += bandRows) {
        const QImage band =
            image.copy(0, top, image.width(), std::min(bandRows, image.height() - top))
                .convertToFormat(rgbFormat);
        for (int y = 0; y < band.height(); ++y) {
            const auto* source = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            std::uint8_t* pixel = bitmap.RowPointer(top + y);
            for (int x = 0; x < band.width(); ++x, pixel += bytesPerPixel) {
                pixel[0] = static_cast<std::uint8_t>(qBlue(source[x]));
                pixel[1] = static_cast<std::uint8_t>(qGreen(source[x]));
                pixel[2] = static_cast<std::uint8_t>(qRed(source[x]));
                if (bytesPerPixel == 4) {
                    pixel[3] = static_cast<std::uint8_t>(qAlpha(source[x]));
                }
            }
        }
        if (release) {
            discardRowsAbove(image, top + band.height());
        }
    }
    return bitmap;
}

TIEBitmap bitmapOf(const QImage& image, bool release)
{
    if (IsBlackAndWhite(image)) {
        return blackAndWhiteBitmap(image);
    }
    if (image.hasAlphaChannel()) {
        return bitmapFromRgb(image, QImage::Format_ARGB32, ie32RGB, release);
    }
    return bitmapFromRgb(image, QImage::Format_RGB32, ie24RGB, release);
}

QImage::Format imageFormatOf(TIEPixelFormat format)
{
    switch (format) {
    case ie1g:
        return QImage::Format_Mono;
    case ie8p:
        return QImage::Format_Indexed8;
    case ie8g:
        return QImage::Format_Grayscale8;
    case ie24RGB:
        return QImage::Format_BGR888;
    case ie32RGB:
        return QImage::Format_ARGB32;
    }
    return QImage::Format_Invalid;
}

// The colours of an ie1g or ie8p bitmap's indices; an index past its palette is black.
QList<QRgb> colourTableOf(const TIEBitmap& bitmap)
{
    if (bitmap.PixelFormatOfBitmap() == ie1g) {
        return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    }
    QList<QRgb> colours(256, qRgb(0, 0, 0));
    const std::vector<TColorBGR>& palette = bitmap.Palette();
    for (std::size_t i = 0; i < std::min<std::size_t>(palette.size(), 256); ++i) {
        colours[static_cast<qsizetype>(i)] = qRgb(palette[i].r, palette[i].g, palette[i].b);
    }
    return colours;
}

} // namespace

bool IsBlackAndWhite(const QImage& image)
{
    if (image.depth() != 1) {
        return false;
    }
    for (const QRgb colour : image.colorTable()) {
        const QRgb opaqueBlack = qRgb(0, 0, 0);
        const QRgb opaqueWhite = qRgb(255, 255, 255);
        if (colour != opaqueBlack && colour != opaqueWhite) {
            return false;
        }
    }
    return true;
}

bool HasIndexOutsidePalette(const QImage& image)
{
    if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Mono &&
        image.format() != QImage::Format_MonoLSB) {
        return false;
    }
    const int colours = image.colorCount();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelIndex(x, y) >= colours) {
                return true;
            }
        }
    }
    return false;
}

TIEBitmap BitmapFromImage(const QImage& image)
{
    return bitmapOf(image, false);
}

TIEBitmap BitmapFromImageReleasing(QImage image)
{
    // Only a picture whose pixels no other copy shares may lose them.
    return bitmapOf(image, image.isDetached());
}

QImage ImageOverBitmap(const TIEBitmap& bitmap)
{
    if (bitmap.BitmapWidth() == 0 || bitmap.BitmapHeight() == 0) {
        return QImage();
    }
    const qsizetype stride =
        bitmap.RowPointer(bitmap.BitmapHeight() > 1 ? 1 : 0) - bitmap.RowPointer(0);
    QImage image(bitmap.RowPointer(0), bitmap.BitmapWidth(), bitmap.BitmapHeight(),
                 bitmap.BitmapHeight() > 1 ? stride : bitmap.RowLength(),
                 imageFormatOf(bitmap.PixelFormatOfBitmap()));
    if (image.depth() <= 8 && image.format() != QImage::Format_Grayscale8) {
        image.setColorTable(colourTableOf(bitmap));
    }
    return image;
}

QImage ImageFromBitmap(const TIEBitmap& bitmap)
{
    const bool withAlpha = bitmap.PixelFormatOfBitmap() == ie32RGB;
    return ImageOverBitmap(bitmap).convertToFormat(withAlpha ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
}
