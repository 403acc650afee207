/*
 * Builds small test pictures from rows of pixels or bytes listed top row first, and reads pictures
 * back into the same row form so tests can compare whole pictures at once. Rows are assumed to
 * share the first row's width. PrintTo lets failure messages show a colour as its three numbers.
 */
#include "PixelMatrix.h"

#include <cstddef>

namespace {

int WidthOf(const auto& rows)
{
    // No rows give a 0-wide picture. Otherwise the first row alone sets the width.
    return rows.empty() ? 0 : static_cast<int>(rows.front().size());
}

} // namespace

TIEBitmap Picture24(const PixelRows& rows)
{
    // The bitmap takes the row count as its height, so a picture given as {{a, b}} is 2 wide and 1
    // high.
    TIEBitmap bitmap(WidthOf(rows), static_cast<int>(rows.size()), ie24RGB);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // Each ie24RGB pixel takes three bytes, stored blue, green, red, which is the order
        // written below.
        std::uint8_t* row = bitmap.RowPointer(static_cast<int>(y));
        for (const TColorBGR colour : rows[y]) {
            *row++ = colour.b;
            *row++ = colour.g;
            *row++ = colour.r;
        }
    }
    return bitmap;
}

TIEBitmap Picture8(const ByteRows& rows, TIEPixelFormat format)
{
    // The format is passed through unchanged, so the same bytes can be read as gray levels (ie8g)
    // or as palette indices (ie8p).
    TIEBitmap bitmap(WidthOf(rows), static_cast<int>(rows.size()), format);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        std::uint8_t* row = bitmap.RowPointer(static_cast<int>(y));
        for (const std::uint8_t value : rows[y])
            *row++ = value;
    }
    return bitmap;
}

TIEBitmap Filled24(int width, int height, TColorBGR colour)
{
    // The grid is height rows of width copies of colour, so Filled24(3, 2, c) is three pixels wide
    // and two high.
    return Picture24(PixelRows(static_cast<std::size_t>(height),
                               std::vector<TColorBGR>(static_cast<std::size_t>(width), colour)));
}

PixelRows PixelsOf(const TIEBitmap& bitmap)
{
    // Colours are read through PixelColor rather than raw bytes, which is why this reader works
    // for any format.
    PixelRows rows(static_cast<std::size_t>(bitmap.BitmapHeight()));
    for (int y = 0; y < bitmap.BitmapHeight(); ++y)
        for (int x = 0; x < bitmap.BitmapWidth(); ++x)
            rows[static_cast<std::size_t>(y)].push_back(bitmap.PixelColor(x, y));
    return rows;
}

ByteRows BytesOf(const TIEBitmap& bitmap)
{
    ByteRows rows;
    for (int y = 0; y < bitmap.BitmapHeight(); ++y) {
        const std::uint8_t* row = bitmap.RowPointer(y);
        // Exactly width bytes are copied per row, which matches the picture only when it has one
        // byte per pixel.
        rows.emplace_back(row, row + bitmap.BitmapWidth());
    }
    return rows;
}

// int{} prints each channel as a number rather than as a character.
void PrintTo(const TColorBGR& colour, std::ostream* out)
{
    *out << "(R " << int{colour.r} << ", G " << int{colour.g} << ", B " << int{colour.b} << ")";
}
