/*
 * Implements the bitmap as one block of zero-filled rows, each padded to four bytes and addressed
 * through RowPointer, with the pixel layout set by the format. Sizing goes through
 * ReallocateBitmap, which the sized constructor calls. PixelColor reads any format as BGR, and
 * ConvertTo24RGB rebuilds the picture through it. CopyRectangle clips a rectangle to both bitmaps
 * and moves it row by row, bit by bit for one-bit rows.
 */
#include "IEBitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// Any value outside the enumeration gives 0 bits.
int BitsPerPixelOf(TIEPixelFormat format)
{
    switch (format) {
    case ie1g:
        return 1;
    case ie8p:
    case ie8g:
        return 8;
    case ie24RGB:
        return 24;
    case ie32RGB:
        return 32;
    }
    return 0;
}

namespace {

int RowLengthOf(int width, TIEPixelFormat format)
{
    // Bits are rounded up to whole bytes: width 10 takes 2 bytes in ie1g and (240 + 7) / 8 = 30
    // bytes in ie24RGB.
    return (width * BitsPerPixelOf(format) + 7) / 8;
}

// Copies count pixels of one row to another row of a bitmap of the same format.
void CopyPixelRun(const std::uint8_t* source, int sourceX, std::uint8_t* destination,
                  int destinationX, int count, TIEPixelFormat format)
{
    // One-bit pixels need not start on a byte boundary, so they are copied one bit at a time.
    if (format == ie1g) {
        for (int i = 0; i < count; ++i)
            SetPixelBit(destination, destinationX + i, PixelBitIsSet(source, sourceX + i));
        return;
    }
    const int bytesPerPixel = BitsPerPixelOf(format) / 8;
    // memmove keeps overlapping runs correct when source and destination rows are the same memory.
    std::memmove(destination + destinationX * bytesPerPixel, source + sourceX * bytesPerPixel,
                 static_cast<std::size_t>(count * bytesPerPixel));
}

} // namespace

TIEBitmap::TIEBitmap(int width, int height, TIEPixelFormat format)
{
    ReallocateBitmap(width, height, format);
}

int TIEBitmap::RowLength() const
{
    return RowLengthOf(width_, format_);
}

std::uint8_t* TIEBitmap::RowPointer(int y)
{
    // The product is formed in ptrdiff_t so that a large row index times the stride is not
    // computed in int.
    return pixels_.data() + static_cast<std::ptrdiff_t>(y) * stride_;
}

const std::uint8_t* TIEBitmap::RowPointer(int y) const
{
    return pixels_.data() + static_cast<std::ptrdiff_t>(y) * stride_;
}

void TIEBitmap::ReallocateBitmap(int width, int height, TIEPixelFormat format)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size and format keep the pixels as they are, not blackened.
    if (width == width_ && height == height_ && format == format_)
        return;
    width_ = width;
    height_ = height;
    format_ = format;
    // Rows start on four-byte boundaries, as a BMP file and most drawing code lay them out.
    stride_ = (RowLengthOf(width, format) + 3) / 4 * 4;
    // The old pixels are given back before the new ones are taken, fresh zeros that take
    // memory only as they are written.
    pixels_ = decltype(pixels_)();
    // Both factors are widened to size_t so that the byte count is not formed in int. The palette
    // is left as it was.
    pixels_.resize(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height));
}

TColorBGR TIEBitmap::PixelColor(int x, int y) const
{
    const std::uint8_t* row = RowPointer(y);
    switch (format_) {
    case ie1g:
        return PixelBitIsSet(row, x) ? MakeColorBGR(255, 255, 255) : TColorBGR{};
    case ie8p:
        return row[x] < palette_.size() ? palette_[row[x]] : TColorBGR{};
    case ie8g:
        return MakeColorBGR(row[x], row[x], row[x]);
    case ie24RGB:
        return TColorBGR{row[3 * x], row[3 * x + 1], row[3 * x + 2]};
    case ie32RGB:
        // The fourth byte, alpha, is skipped.
        return TColorBGR{row[4 * x], row[4 * x + 1], row[4 * x + 2]};
    }
    return TColorBGR{};
}

void TIEBitmap::ConvertTo24RGB()
{
    if (format_ == ie24RGB)
        return;
    // The new pixels are built apart and moved in, because PixelColor must keep reading the old
    // pixels in the old format while the new ones are written. The palette is kept.
    TIEBitmap converted(width_, height_, ie24RGB);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* target = converted.RowPointer(y);
        for (int x = 0; x < width_; ++x) {
            const TColorBGR colour = PixelColor(x, y);
            target[3 * x] = colour.b;
            target[3 * x + 1] = colour.g;
            target[3 * x + 2] = colour.r;
        }
    }
    width_ = converted.width_;
    height_ = converted.height_;
    format_ = ie24RGB;
    stride_ = converted.stride_;
    pixels_ = std::move(converted.pixels_);
}

std::unique_ptr<TIEBitmap> CreateIEBitmap()
{
    return std::make_unique<TIEBitmap>();
}

void CopyRectangle(const TIEBitmap& source, TIEBitmap& destination, int sourceX, int sourceY,
                   int width, int height, int destinationX, int destinationY)
{
    const TIEPixelFormat format = source.PixelFormatOfBitmap();
    // Only the source format is passed down to the row copies, so both bitmaps must share it.
    // Palettes are not copied.
    if (destination.PixelFormatOfBitmap() != format)
        return;
    // Clip the left and top edges of both bitmaps, then the right and bottom ones.
    const int skipX = std::max({0, -sourceX, -destinationX});
    const int skipY = std::max({0, -sourceY, -destinationY});
    sourceX += skipX;
    destinationX += skipX;
    sourceY += skipY;
    destinationY += skipY;
    width = std::min(
        {width - skipX, source.BitmapWidth() - sourceX, destination.BitmapWidth() - destinationX});
    height = std::min({height - skipY, source.BitmapHeight() - sourceY,
                       destination.BitmapHeight() - destinationY});
    // Nothing overlaps both bitmaps, or the size given was not positive.
    if (width <= 0 || height <= 0)
        return;
    for (int row = 0; row < height; ++row)
        CopyPixelRun(source.RowPointer(sourceY + row), sourceX,
                     destination.RowPointer(destinationY + row), destinationX, width, format);
}
