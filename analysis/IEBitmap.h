#pragma once

#include "ColorBGR.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Takes a bitmap's pixels as zeros from calloc, which the system hands out as pages only when
// they are first written: a big bitmap filled a band at a time takes its memory as it fills.
// Elements made without a value are left as the zeros they are.
template <class T> struct ZeroedPixelsAllocator {
    using value_type = T;
    ZeroedPixelsAllocator() = default;
    template <class U> ZeroedPixelsAllocator(const ZeroedPixelsAllocator<U>&) noexcept {}
    T* allocate(std::size_t count)
    {
        void* pixels = std::calloc(count, sizeof(T));
        if (pixels == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(pixels);
    }
    void deallocate(T* pixels, std::size_t) noexcept { std::free(pixels); }
    template <class U> void construct(U*) noexcept {}
    template <class U, class... Arguments> void construct(U* at, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
    friend bool operator==(const ZeroedPixelsAllocator&, const ZeroedPixelsAllocator&)
    {
        return true;
    }
};

// The ways a bitmap can hold its pixels.
enum TIEPixelFormat : std::uint8_t {
    ie1g,    // one bit per pixel, the leftmost pixel in the highest bit of a byte; 1 white, 0 black
    ie8p,    // one byte per pixel: an index into the bitmap's palette
    ie8g,    // one byte per pixel: a gray level
    ie24RGB, // three bytes per pixel: blue, green, red
    ie32RGB, // four bytes per pixel: blue, green, red, alpha
};

int BitsPerPixelOf(TIEPixelFormat format);

// Pixel x of an ie1g row: true for white.
inline bool PixelBitIsSet(const std::uint8_t* row, int x)
{
    return (row[x / 8] & (0x80 >> (x % 8))) != 0;
}

inline void SetPixelBit(std::uint8_t* row, int x, bool on)
{
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    row[x / 8] = static_cast<std::uint8_t>(on ? row[x / 8] | bit : row[x / 8] & ~bit);
}

// A picture in memory. Rows are counted from the top and lie one after another in one block,
// each padded to a multiple of four bytes; within a row the pixels lie one after another from
// column 0. A new bitmap is 0 x 0 in ie24RGB.
class TIEBitmap {
  public:
    TIEBitmap() = default;
    TIEBitmap(int width, int height, TIEPixelFormat format);

    int BitmapWidth() const { return width_; }
    int BitmapHeight() const { return height_; }
    TIEPixelFormat PixelFormatOfBitmap() const { return format_; }

    // The bytes that hold the pixels of one row, without the padding that may follow them.
    int RowLength() const;

    // The first byte of row y, 0 <= y < height.
    std::uint8_t* RowPointer(int y);
    const std::uint8_t* RowPointer(int y) const;

    // Row y for reading; hand it back with ReleaseRow once it is no longer needed.
    const std::uint8_t* RawRowPointer(int y) const { return RowPointer(y); }
    // The rows live in memory all the time, so there is nothing to hand back.
    void ReleaseRow(int /*y*/) const {}

    // Gives the bitmap a new size and format, every pixel black (index 0 in ie8p). Nothing
    // happens when all three are unchanged. A negative side counts as 0.
    void ReallocateBitmap(int width, int height, TIEPixelFormat format);

    // The colours that the indices of an ie8p bitmap stand for; an index past its end is black.
    const std::vector<TColorBGR>& Palette() const { return palette_; }
    void SetPalette(std::vector<TColorBGR> palette) { palette_ = std::move(palette); }

    // The colour of pixel (x, y) in any format; alpha is left out.
    TColorBGR PixelColor(int x, int y) const;

    // Turns the bitmap into ie24RGB, keeping every pixel's colour and dropping alpha.
    void ConvertTo24RGB();

  private:
    int width_ = 0;
    int height_ = 0;
    TIEPixelFormat format_ = ie24RGB;
    int stride_ = 0;
    std::vector<std::uint8_t, ZeroedPixelsAllocator<std::uint8_t>> pixels_;
    std::vector<TColorBGR> palette_;
};

// A new, empty bitmap, to be sized with ReallocateBitmap.
std::unique_ptr<TIEBitmap> CreateIEBitmap();

// Copies width x height pixels from (sourceX, sourceY) of one bitmap to (destinationX,
// destinationY) of another of the same format, clipped to both. Bitmaps of different formats
// are left alone.
void CopyRectangle(const TIEBitmap& source, TIEBitmap& destination, int sourceX, int sourceY,
                   int width, int height, int destinationX, int destinationY);
