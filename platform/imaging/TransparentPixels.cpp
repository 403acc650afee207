/*
 * Two overloads turn fully transparent pixels opaque gray in place. One works on an ie32RGB
 * TIEBitmap, stepping four bytes a pixel; the other works on a Format_ARGB32 QImage as QRgb words.
 */
#include "imaging/TransparentPixels.h"

void GrayOutTransparentPixels(TIEBitmap& bitmap)
{
    if (bitmap.PixelFormatOfBitmap() != ie32RGB) {
        return;
    }
    for (int y = 0; y < bitmap.BitmapHeight(); ++y) {
        std::uint8_t* pixel = bitmap.RowPointer(y);
        for (int x = 0; x < bitmap.BitmapWidth(); ++x, pixel += 4) {
            if (pixel[3] == 0) {
                pixel[0] = pixel[1] = pixel[2] = 128;
                // Alpha is the fourth byte, and 255 makes the gray opaque.
                pixel[3] = 255;
            }
        }
    }
}

void GrayOutTransparentPixels(QImage& argb)
{
    for (int y = 0; y < argb.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(pixel[x]) == 0) {
                // qRgb sets alpha to 255.
                pixel[x] = qRgb(128, 128, 128);
            }
        }
    }
}
