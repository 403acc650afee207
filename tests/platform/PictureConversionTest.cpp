/*
 * Checks that BitmapFromImageReleasing gives byte-for-byte the same bitmap as BitmapFromImage for
 * RGB32, ARGB32, Indexed8 and Mono pictures. Both are fed identical noise pictures built from a
 * fixed seed. A last check converts a QImage that another copy shares and shows that its pixels
 * stay as they were.
 */
#include "imaging/PictureConversion.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// A picture of the given format, big enough to be converted in several bands, of noise.
QImage noise(QImage::Format format)
{
    QImage image(300, 500, format);
    if (image.depth() <= 8) {
        // Three palette entries serve the indexed formats. The values written below keep indices
        // inside them: 0..1 at 1 bit and 0..2 at 8 bits.
        image.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(0, 0, 255)});
    }
    // A fixed seed, so every call with the same format yields the same pixels and the two
    // conversions can be compared exactly.
    std::uint32_t state = 12345;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One linear congruential step per pixel, wrapping modulo 2^32 in the unsigned
            // arithmetic.
            state = state * 1664525U + 1013904223U;
            if (image.depth() == 1) {
                // At 1 bit the top bit of the state picks index 0 or 1. At 8 bits, modulo 3 keeps
                // the index inside the palette. Deeper formats take the whole 32-bit state as the
                // pixel value.
                image.setPixel(x, y, state >> 31);
            } else if (image.depth() == 8) {
                image.setPixel(x, y, (state >> 24) % 3);
            } else {
                image.setPixel(x, y, state);
            }
        }
    }
    return image;
}

} // namespace

TEST(PictureConversion, APictureThatGivesItsRowsBackAsItGoesConvertsAlike)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                        QImage::Format_Indexed8, QImage::Format_Mono}) {
        const TIEBitmap expected = BitmapFromImage(noise(format));
        const TIEBitmap released = BitmapFromImageReleasing(noise(format));
        ASSERT_EQ(released.PixelFormatOfBitmap(), expected.PixelFormatOfBitmap()) << format;
        ASSERT_EQ(released.BitmapHeight(), expected.BitmapHeight()) << format;
        for (int y = 0; y < expected.BitmapHeight(); ++y) {
            // Each row is compared over RowLength bytes, after the format and height have been
            // found equal.
            ASSERT_EQ(std::memcmp(released.RowPointer(y), expected.RowPointer(y),
                                  static_cast<std::size_t>(expected.RowLength())),
                      0)
                << format << ", row " << y;
        }
    }
    // A picture whose pixels another copy shares keeps them.
    const QImage shared = noise(QImage::Format_RGB32);
    // shared is still referred to after this call. The last pixel must match a fresh conversion,
    // and shared must still equal a newly generated noise picture, so the releasing conversion
    // left the shared pixels untouched.
    const TIEBitmap converted = BitmapFromImageReleasing(shared);
    EXPECT_EQ(BitmapFromImage(shared).PixelColor(299, 499), converted.PixelColor(299, 499));
    EXPECT_EQ(shared, noise(QImage::Format_RGB32));
}
