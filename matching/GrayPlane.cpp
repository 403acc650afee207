/*
 * Turns a 24-bit picture into one gray byte per pixel. Each channel value first passes through a
 * level table, GrayValue combines the three results, and the byte goes into a row padded with
 * zeros to RowAlignment. The block sums are added up from the finished plane afterwards.
 * BlockSumsOf builds the whole plane but keeps only those sums.
 */
#include "GrayPlane.h"

#include "GrayValue.h"

#include <array>
#include <numeric>
#include <utility>

namespace {

TGrayPlane EmptyPlaneFor(const TIEBitmap& picture)
{
    TGrayPlane plane;
    plane.width = picture.BitmapWidth();
    plane.height = picture.BitmapHeight();
    // Rounds the width up to a multiple of 32: a width of 100 gives 131 / 32 = 4, so the stride is
    // 128. The padding stays 0 from the assign below.
    plane.stride = (plane.width + TGrayPlane::RowAlignment - 1) / TGrayPlane::RowAlignment *
                   TGrayPlane::RowAlignment;
    plane.gray.assign(
        static_cast<std::size_t>(plane.stride) * static_cast<std::size_t>(plane.height), 0);
    return plane;
}

void SumBlocks(TGrayPlane& plane)
{
    constexpr int side = TBlockSums::Side;
    TBlockSums& blocks = plane.blocks;
    // Partial blocks are dropped: a width of 100 gives 12 blocks, and the last 4 columns are never
    // summed.
    blocks.across = plane.width / side;
    blocks.down = plane.height / side;
    blocks.sums.assign(
        static_cast<std::size_t>(blocks.across) * static_cast<std::size_t>(blocks.down), 0);
    // Each row adds to the sums of its block row y / side. Rows below down x side are skipped, and
    // a block sum reaches at most 64 x 255 = 16320.
    for (int y = 0; y < blocks.down * side; ++y) {
        const std::uint8_t* row = plane.Row(y);
        std::int32_t* sums =
            blocks.sums.data() + static_cast<std::ptrdiff_t>(y / side) * blocks.across;
        for (int block = 0; block < blocks.across; ++block)
            sums[block] += std::accumulate(row + block * side, row + (block + 1) * side, 0);
    }
}

} // namespace

TGrayPlane GrayPlaneOf(const TIEBitmap& picture)
{
    // An identity table, so this overload gives the same plane as the levels overload with every
    // value kept.
    static constexpr std::array<std::uint8_t, 256> unchanged = [] {
        std::array<std::uint8_t, 256> levels{};
        for (std::size_t v = 0; v < levels.size(); ++v)
            levels[v] = static_cast<std::uint8_t>(v);
        return levels;
    }();
    return GrayPlaneOf(picture, unchanged.data());
}

TGrayPlane GrayPlaneOf(const TIEBitmap& picture, const std::uint8_t* levels)
{
    TGrayPlane plane = EmptyPlaneFor(picture);
    for (int y = 0; y < plane.height; ++y) {
        // Passes each pixel's third, second and first byte, through the table, to GrayValue in
        // that order.
        const std::uint8_t* pixel = picture.RowPointer(y);
        std::uint8_t* gray = plane.gray.data() + static_cast<std::ptrdiff_t>(y) * plane.stride;
        for (int x = 0; x < plane.width; ++x, pixel += 3)
            gray[x] = static_cast<std::uint8_t>(
                GrayValue(levels[pixel[2]], levels[pixel[1]], levels[pixel[0]]));
    }
    SumBlocks(plane);
    return plane;
}

TBlockSums BlockSumsOf(const TIEBitmap& picture, const std::uint8_t* levels)
{
    return std::move(GrayPlaneOf(picture, levels).blocks);
}
