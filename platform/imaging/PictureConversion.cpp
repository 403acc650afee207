#include "imaging/PictureConversion.h"

#include <cstring>

namespace {

bool isBlackAndWhite(const QImage& image)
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

TIEBitmap blackAndWhiteBitmap(const QImage& image)
{
    const QImage mono = image.convertToFormat(QImage::Format_Mono);
    const QList<QRgb> colours = mono.colorTable();
    TIEBitmap bitmap(mono.width(), mono.height(), ie1g);
    for (int y = 0; y < mono.height(); ++y) {
        std::uint8_t* row = bitmap.RowPointer(y);
        for (int x = 0; x < mono.width(); ++x) {
            if ((colours.value(mono.pixelIndex(x, y)) & 0xFFFFFFU) != 0) {
                row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (0x80U >> (x % 8)));
            }
        }
    }
    return bitmap;
}

TIEBitmap bitmapWithAlpha(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TIEBitmap bitmap(argb.width(), argb.height(), ie32RGB);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* row = bitmap.RowPointer(y);
        for (int x = 0; x < argb.width(); ++x) {
            row[4 * x] = static_cast<std::uint8_t>(qBlue(source[x]));
            row[4 * x + 1] = static_cast<std::uint8_t>(qGreen(source[x]));
            row[4 * x + 2] = static_cast<std::uint8_t>(qRed(source[x]));
            row[4 * x + 3] = static_cast<std::uint8_t>(qAlpha(source[x]));
        }
    }
    return bitmap;
}

TIEBitmap colourBitmap(const QImage& image)
{
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    TIEBitmap bitmap(bgr.width(), bgr.height(), ie24RGB);
    for (int y = 0; y < bgr.height(); ++y) {
        std::memcpy(bitmap.RowPointer(y), bgr.constScanLine(y),
                    static_cast<std::size_t>(bitmap.RowLength()));
    }
    return bitmap;
}

} // namespace

TIEBitmap BitmapFromImage(const QImage& image)
{
    if (isBlackAndWhite(image)) {
        return blackAndWhiteBitmap(image);
    }
    if (image.hasAlphaChannel()) {
        return bitmapWithAlpha(image);
    }
    return colourBitmap(image);
}

QImage ImageFromBitmap(const TIEBitmap& bitmap)
{
    const bool withAlpha = bitmap.PixelFormatOfBitmap() == ie32RGB;
    QImage image(bitmap.BitmapWidth(), bitmap.BitmapHeight(),
                 withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < bitmap.BitmapHeight(); ++y) {
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.BitmapWidth(); ++x) {
            const TColorBGR colour = bitmap.PixelColor(x, y);
            const int alpha = withAlpha ? bitmap.RowPointer(y)[4 * x + 3] : 255;
            target[x] = qRgba(colour.r, colour.g, colour.b, alpha);
        }
    }
    return image;
}
