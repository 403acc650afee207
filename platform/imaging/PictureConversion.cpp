#include "imaging/PictureConversion.h"

namespace {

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

// The pixels of an RGB32 or ARGB32 picture as ie24RGB or ie32RGB.
TIEBitmap bitmapFromRgb(const QImage& rgb, TIEPixelFormat format)
{
    const int bytesPerPixel = BitsPerPixelOf(format) / 8;
    TIEBitmap bitmap(rgb.width(), rgb.height(), format);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint8_t* pixel = bitmap.RowPointer(y);
        for (int x = 0; x < rgb.width(); ++x, pixel += bytesPerPixel) {
            pixel[0] = static_cast<std::uint8_t>(qBlue(source[x]));
            pixel[1] = static_cast<std::uint8_t>(qGreen(source[x]));
            pixel[2] = static_cast<std::uint8_t>(qRed(source[x]));
            if (bytesPerPixel == 4) {
                pixel[3] = static_cast<std::uint8_t>(qAlpha(source[x]));
            }
        }
    }
    return bitmap;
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

TIEBitmap BitmapFromImage(const QImage& image)
{
    if (IsBlackAndWhite(image)) {
        return blackAndWhiteBitmap(image);
    }
    if (image.hasAlphaChannel()) {
        return bitmapFromRgb(image.convertToFormat(QImage::Format_ARGB32), ie32RGB);
    }
    return bitmapFromRgb(image.convertToFormat(QImage::Format_RGB32), ie24RGB);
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
