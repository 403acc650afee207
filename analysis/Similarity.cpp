/*
 * Measures how alike two ie24RGB pictures are from the gray values of their top-left overlap, and
 * can write each pixel's absolute gray difference into an 8-bit map. GraySimilarity walks the
 * overlap and adds DifferenceShare of each difference to a running sum. SimilarityOfShareSum then
 * turns that sum into the measure. TImageEnProc::CompareImages runs this against the attached
 * bitmap and reports that the work finished.
 */
#include "Similarity.h"

#include "GrayValue.h"
#include "ImageEnProc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// d / 255.0 for every difference d, worked out once: a lookup costs far less than a division.
constexpr std::array<double, 256> DifferenceShares = [] {
    // Filled at compile time by the immediately invoked lambda; index d runs from 0 to 255.
    std::array<double, 256> shares{};
    for (std::size_t d = 0; d < shares.size(); ++d)
        shares[d] = static_cast<double>(d) / 255.0;
    return shares;
}();

} // namespace

double GraySimilarity(const TIEBitmap& first, const TIEBitmap& second, TIEBitmap* differenceMap)
{
    if (first.PixelFormatOfBitmap() != ie24RGB || second.PixelFormatOfBitmap() != ie24RGB)
        return 0.0;
    // A map in any other format is dropped, since each of its rows is written one byte per pixel.
    if (differenceMap != nullptr && differenceMap->PixelFormatOfBitmap() != ie8g &&
        differenceMap->PixelFormatOfBitmap() != ie8p)
        differenceMap = nullptr;
    const int width = std::min(first.BitmapWidth(), second.BitmapWidth());
    const int height = std::min(first.BitmapHeight(), second.BitmapHeight());
    // The map takes the overlap's size and keeps its own format before its rows are taken.
    if (differenceMap != nullptr)
        differenceMap->ReallocateBitmap(width, height, differenceMap->PixelFormatOfBitmap());

    // The sum runs pixel by pixel, row after row, so that its rounding is always the same.
    double sum = 0.0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* a = first.RowPointer(y);
        const std::uint8_t* b = second.RowPointer(y);
        std::uint8_t* difference =
            differenceMap != nullptr ? differenceMap->RowPointer(y) : nullptr;
        for (int x = 0; x < width; ++x) {
            // Pixels are three bytes wide, so a + 3 * x is the triple of pixel x.
            const int d = std::abs(GrayValue(a + 3 * x) - GrayValue(b + 3 * x));
            sum += DifferenceShare(d);
            if (difference != nullptr)
                difference[x] = static_cast<std::uint8_t>(d);
        }
    }
    // The product is taken in 64 bits: 50000 by 50000 pixels would overflow int.
    return SimilarityOfShareSum(sum, static_cast<std::int64_t>(width) * height);
}

double DifferenceShare(int difference)
{
    // The argument must lie in 0..255, the table's range.
    return DifferenceShares[static_cast<std::size_t>(difference)];
}

double SimilarityOfShareSum(double shareSum, std::int64_t pixelCount)
{
    if (pixelCount == 0)
        return 0.0;
    // Example: two pixels with differences 0 and 255 give shares 0.0 and 1.0, a sum of 1.0, and a
    // result of 1.0 - 1.0 / 2 = 0.5.
    return 1.0 - shareSum / static_cast<double>(pixelCount);
}

double TImageEnProc::CompareImages(const TIEBitmap& second, TIEBitmap* differenceMap)
{
    // The empty set: neither picture is ever converted here.
    if (!EnsurePixelFormat({}))
        return 0.0;
    // The attached bitmap is the first picture. A failed EnsurePixelFormat returns before
    // NotifyWorkFinished.
    const double similarity = GraySimilarity(*AttachedBitmap(), second, differenceMap);
    NotifyWorkFinished();
    return similarity;
}
