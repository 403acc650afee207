/*
 * Averages the red, green and blue bytes of an ie24RGB bitmap over a clipped rectangle, optionally
 * only where a mask selects, and gives the caller the truncated means. TImageEnProc::MeanColor
 * prepares the work area with BeginAnalysis, runs the averaging on it, then ends the analysis and
 * reports that the work finished.
 */
#include "MeanColor.h"

#include "ImageEnProc.h"

#include <algorithm>
#include <cstdint>

std::uint8_t ChannelMean(std::uint64_t sum, std::int64_t count)
{
    // Truncates toward zero: a sum of 767 over a count of 3 gives 255.67, stored as 255.
    // MeanColorOfRect calls this only with a count above zero.
    return static_cast<std::uint8_t>(static_cast<double>(sum) / static_cast<double>(count));
}

void MeanColorOfRect(const TIEBitmap& bitmap, const TIEMask* mask, int x1, int y1, int x2, int y2,
                     TColorBGR& result)
{
    if (bitmap.PixelFormatOfBitmap() != ie24RGB)
        return;
    // Right and bottom bounds are exclusive, so the last column is one below the clipped bound: x2
    // = 100 on a 64-wide bitmap gives lastX 63.
    const int lastX = std::min(x2, bitmap.BitmapWidth()) - 1;
    const int lastY = std::min(y2, bitmap.BitmapHeight()) - 1;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    const bool everyPixel = mask == nullptr || mask->MaskIsEmpty();

    // Whole numbers: summed exactly, as a double sum of at most 2^31 bytes per channel would be.
    std::uint64_t sumR = 0;
    std::uint64_t sumG = 0;
    std::uint64_t sumB = 0;
    std::int64_t count = 0;
    for (int y = y1; y <= lastY; ++y) {
        const std::uint8_t* row = bitmap.RowPointer(y);
        for (int x = x1; x <= lastX; ++x) {
            // The mask is asked in its own coordinates, which lie X1, Y1 away from the bitmap's.
            if (!everyPixel && !mask->MaskContains(x + mask->X1(), y + mask->Y1()))
                continue;
            // Each pixel is a three-byte triple in blue, green, red order.
            sumB += row[3 * x];
            sumG += row[3 * x + 1];
            sumR += row[3 * x + 2];
            ++count;
        }
    }
    if (count == 0) {
        result = TColorBGR{};
        return;
    }
    result =
        MakeColorBGR(ChannelMean(sumR, count), ChannelMean(sumG, count), ChannelMean(sumB, count));
}

void TImageEnProc::MeanColor(TColorBGR& result)
{
    // Set first, so a failed BeginAnalysis leaves black rather than the caller's earlier value.
    result = MakeColorBGR(0, 0, 0);
    TIEWorkArea area;
    if (!BeginAnalysis({ie24RGB}, area))
        return;
    MeanColorOfRect(*area.bitmap, area.rect.mask, area.rect.x1, area.rect.y1, area.rect.x2,
                    area.rect.y2, result);
    // EndAnalysis and NotifyWorkFinished run only when BeginAnalysis succeeded.
    EndAnalysis(area);
    NotifyWorkFinished();
}
