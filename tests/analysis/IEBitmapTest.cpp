/*
 * Checks how TIEBitmap stores and converts pixels: the empty 24-bit default, the row length of
 * each format, reallocation, conversion of every format to 24-bit, and CopyRectangle's clipping.
 * Pixels are read back through PixelsOf or BytesOf and compared whole.
 */
#include "IEBitmap.h"
#include "PixelMatrix.h"

#include <gtest/gtest.h>

namespace {

constexpr TColorBGR Black = Gray(0);
constexpr TColorBGR White = Gray(255);

TEST(IEBitmap, NewBitmapIsEmptyIn24Bit)
{
    const auto bitmap = CreateIEBitmap();
    EXPECT_EQ(bitmap->BitmapWidth(), 0);
    EXPECT_EQ(bitmap->BitmapHeight(), 0);
    EXPECT_EQ(bitmap->PixelFormatOfBitmap(), ie24RGB);
}

TEST(IEBitmap, RowsHoldTheirPixelsPerFormat)
{
    const struct {
        TIEPixelFormat format;
        int bitsPerPixel;
        // Bytes in one row of a five-pixel-wide bitmap: five 1-bit pixels fit in one byte, 24-bit
        // takes 3 * 5 = 15 bytes and 32-bit takes 4 * 5 = 20.
        int rowLengthOfFive;
    } cases[] = {{ie1g, 1, 1}, {ie8p, 8, 5}, {ie8g, 8, 5}, {ie24RGB, 24, 15}, {ie32RGB, 32, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bitsPerPixel);
        const TIEBitmap bitmap(5, 3, c.format);
        EXPECT_EQ(BitsPerPixelOf(c.format), c.bitsPerPixel);
        EXPECT_EQ(bitmap.RowLength(), c.rowLengthOfFive);
        EXPECT_EQ(bitmap.PixelFormatOfBitmap(), c.format);
        // Rows may be padded, so row 1 need only start at or after the end of row 0.
        EXPECT_LE(bitmap.RowPointer(0) + bitmap.RowLength(), bitmap.RowPointer(1));
    }
}

TEST(IEBitmap, ReallocationKeepsPixelsOnlyWhenNothingChanges)
{
    TIEBitmap bitmap = Picture24({{Rgb(1, 2, 3), Rgb(4, 5, 6)}});
    // Reallocating to the same size and format keeps the pixels; any change gives zeroed bytes, as
    // the 1 by 2 gray result shows.
    bitmap.ReallocateBitmap(2, 1, ie24RGB);
    EXPECT_EQ(PixelsOf(bitmap), (PixelRows{{Rgb(1, 2, 3), Rgb(4, 5, 6)}}));

    bitmap.ReallocateBitmap(1, 2, ie8g);
    EXPECT_EQ(bitmap.BitmapWidth(), 1);
    EXPECT_EQ(bitmap.BitmapHeight(), 2);
    EXPECT_EQ(bitmap.PixelFormatOfBitmap(), ie8g);
    EXPECT_EQ(BytesOf(bitmap), (ByteRows{{0}, {0}}));

    // A negative width ends as width 0.
    bitmap.ReallocateBitmap(-3, 2, ie8g);
    EXPECT_EQ(bitmap.BitmapWidth(), 0);
}

TEST(IEBitmap, ConvertsEveryFormatTo24Bit)
{
    TIEBitmap gray = Picture8({{0, 77, 255}}, ie8g);

    TIEBitmap indexed = Picture8({{1, 0, 7}}, ie8p);
    // Index 7 lies past the two-entry palette and is expected to become black.
    indexed.SetPalette({Rgb(10, 20, 30), Rgb(200, 100, 50)});

    // One-bit rows hold their pixels from the highest bit down, so ten pixels need two bytes per
    // row.
    TIEBitmap bits(10, 2, ie1g);
    bits.RowPointer(0)[0] = 0b1010'0000; // pixels 0 and 2 white
    bits.RowPointer(0)[1] = 0b0100'0000; // pixel 9 white
    bits.RowPointer(1)[0] = 0b0000'0001; // pixel 7 white

    TIEBitmap withAlpha(2, 1, ie32RGB);
    // Each 32-bit pixel is blue, green, red, alpha, and conversion drops the alpha byte, so 30,
    // 20, 10 becomes Rgb(10, 20, 30).
    const std::uint8_t bgra[] = {30, 20, 10, 0, 3, 2, 1, 255};
    std::copy(std::begin(bgra), std::end(bgra), withAlpha.RowPointer(0));

    const struct {
        TIEBitmap* bitmap;
        PixelRows expected;
    } cases[] = {
        {&gray, {{Black, Gray(77), White}}},
        {&indexed, {{Rgb(200, 100, 50), Rgb(10, 20, 30), Black}}},
        {&bits,
         {{White, Black, White, Black, Black, Black, Black, Black, Black, White},
          {Black, Black, Black, Black, Black, Black, Black, White, Black, Black}}},
        {&withAlpha, {{Rgb(10, 20, 30), Rgb(1, 2, 3)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.bitmap->PixelFormatOfBitmap()});
        c.bitmap->ConvertTo24RGB();
        EXPECT_EQ(c.bitmap->PixelFormatOfBitmap(), ie24RGB);
        // After conversion each row is exactly three bytes per pixel, with no padding.
        EXPECT_EQ(c.bitmap->RowLength(), 3 * c.bitmap->BitmapWidth());
        EXPECT_EQ(PixelsOf(*c.bitmap), c.expected);
    }
}

TEST(IEBitmap, CopyRectangleClipsToBothBitmaps)
{
    constexpr TColorBGR A = Gray(1), B = Gray(2), C = Gray(3), D = Gray(4), o = Gray(0);
    const TIEBitmap source = Picture24({{A, B}, {C, D}});
    // Only the overlap is copied. Placing the 2 by 2 source at (2, 1) leaves just its left column,
    // A over C, in column 2. A source starting at (-1, -1) moves only A, which lands at (1, 1).
    const struct {
        const char* name;
        int sourceX, sourceY, width, height, destinationX, destinationY;
        PixelRows expected;
    } cases[] = {
        {"whole", 0, 0, 2, 2, 1, 0, {{o, A, B}, {o, C, D}, {o, o, o}}},
        {"past the right edge", 0, 0, 2, 2, 2, 1, {{o, o, o}, {o, o, A}, {o, o, C}}},
        {"from a negative source", -1, -1, 2, 2, 0, 0, {{o, o, o}, {o, A, o}, {o, o, o}}},
        {"to a negative place", 0, 0, 2, 2, -1, -1, {{D, o, o}, {o, o, o}, {o, o, o}}},
        {"beyond the source", 1, 1, 5, 5, 0, 0, {{D, o, o}, {o, o, o}, {o, o, o}}},
        {"nothing", 0, 0, 0, 2, 0, 0, {{o, o, o}, {o, o, o}, {o, o, o}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TIEBitmap destination = Filled24(3, 3, o);
        CopyRectangle(source, destination, c.sourceX, c.sourceY, c.width, c.height, c.destinationX,
                      c.destinationY);
        EXPECT_EQ(PixelsOf(destination), c.expected);
    }
}

TEST(IEBitmap, CopyRectangleMovesSingleBitsAndRefusesAnotherFormat)
{
    TIEBitmap source(3, 1, ie1g);
    source.RowPointer(0)[0] = 0b1010'0000;
    TIEBitmap destination(12, 1, ie1g);
    // The three bits land at pixel 8, the top bits of the second byte, and the first byte stays 0.
    CopyRectangle(source, destination, 0, 0, 3, 1, 8, 0);
    EXPECT_EQ(destination.RowPointer(0)[0], 0);
    EXPECT_EQ(destination.RowPointer(0)[1], 0b1010'0000);

    TIEBitmap gray = Picture8({{9}}, ie8g);
    // Copying a 24-bit source into an 8-bit gray destination does nothing.
    CopyRectangle(Picture24({{White}}), gray, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(BytesOf(gray), (ByteRows{{9}}));
}

} // namespace
