/*
 * Equalizes the gray levels of a 24-bit bitmap with level tables built from the gray histogram of
 * the whole picture. Each input level gets a range of output levels, lower to upper, according to
 * how many 1/256 shares of the pixels it and the levels below it fill. A pixel whose level has a
 * one-level range has each channel mapped through the lower table. Otherwise its 3 x 3
 * neighbourhood mean chooses between the upper table, the lower table and the mean itself. Results
 * go to a scratch bitmap and are copied back only once the whole rectangle is done.
 */
#include "HistAutoEqualize.h"

#include "GrayValue.h"

#include <algorithm>

namespace {

// For every input level, the range of output levels that its pixels stand for.
struct TLevelTables {
    // Both tables never decrease as the input level rises, each lower level is at most its upper
    // one, and both are clamped to 0..255.
    std::array<int, 256> LowerLevels{};
    std::array<int, 256> UpperLevels{};
};

TLevelTables LevelTablesOf(const TGrayHistogram& histogram, std::int64_t pixelCount)
{
    // This is one output level's share of the pixels. Example with 512 pixels, so a quota of 2: if
    // level 10 is the first level with pixels and holds 5, its lower level is 0. The 5 passes the
    // quota twice (5 to 3 to 1), so its upper level is 2, and the 1 left over carries into level
    // 11.
    const double levelQuota = static_cast<double>(pixelCount) / 256.0;
    TLevelTables tables;
    int j = 0;
    double acc = 0.0;
    for (std::size_t i = 0; i < 256; ++i) {
        tables.LowerLevels[i] = std::clamp(j, 0, 255);
        acc += histogram[i];
        // The test is strictly greater, so a level that fills a share exactly leaves j alone until
        // a later pixel passes it. With no pixels, histogram and quota are both 0 and the loop is
        // never entered.
        while (acc > levelQuota) {
            acc -= levelQuota;
            ++j;
        }
        tables.UpperLevels[i] = std::clamp(j, 0, 255);
    }
    return tables;
}

// The mean of each channel over three columns (byte offsets) of three rows.
TColorBGR NeighbourhoodMean(const std::uint8_t* const rows[3], const int columns[3])
{
    // Nine bytes sum to at most 2295, well within an int, and the division truncates.
    int sums[3] = {0, 0, 0};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int channel = 0; channel < 3; ++channel)
                sums[channel] += rows[r][columns[c] + channel];
    return TColorBGR{static_cast<std::uint8_t>(sums[0] / 9), static_cast<std::uint8_t>(sums[1] / 9),
                     static_cast<std::uint8_t>(sums[2] / 9)};
}

TColorBGR MapChannels(const std::uint8_t* pixel, const std::array<int, 256>& levels)
{
    return TColorBGR{static_cast<std::uint8_t>(levels[pixel[0]]),
                     static_cast<std::uint8_t>(levels[pixel[1]]),
                     static_cast<std::uint8_t>(levels[pixel[2]])};
}

TColorBGR EqualizedPixel(const std::uint8_t* pixel, TColorBGR mean, const TLevelTables& tables)
{
    // The choice is made on the pixel's gray level, but the chosen table maps each channel by its
    // own value.
    const int gray = GrayValue(pixel);
    const int lower = tables.LowerLevels[static_cast<std::size_t>(gray)];
    const int upper = tables.UpperLevels[static_cast<std::size_t>(gray)];
    const int meanGray = GrayValue(mean);
    // A level whose range is one output level has no room to spread, so the neighbourhood plays no
    // part.
    if (lower == upper)
        return MapChannels(pixel, tables.LowerLevels);
    // A neighbourhood brighter than the level's whole range pushes the pixel to the top of it, and
    // a darker one to the bottom. A mean within the range is taken as it is, which spreads a
    // crowded level's pixels by their surroundings.
    if (meanGray > upper)
        return MapChannels(pixel, tables.UpperLevels);
    if (meanGray < lower)
        return MapChannels(pixel, tables.LowerLevels);
    return mean;
}

} // namespace

TGrayHistogram ColorHistogram(const TIEBitmap& bitmap, int x1, int y1, int x2, int y2)
{
    TGrayHistogram histogram{};
    // Last column and row are inclusive, and the first ones are clamped to 0 in the loops. An
    // off-picture or empty rectangle gives an all-zero histogram.
    const int lastX = std::min(x2, bitmap.BitmapWidth()) - 1;
    const int lastY = std::min(y2, bitmap.BitmapHeight()) - 1;
    for (int y = std::max(y1, 0); y <= lastY; ++y) {
        const std::uint8_t* row = bitmap.RowPointer(y);
        for (int x = std::max(x1, 0); x <= lastX; ++x)
            ++histogram[static_cast<std::size_t>(GrayValue(row + 3 * x))];
    }
    return histogram;
}

void HistAutoEqualizeRect(TIEBitmap& bitmap, int x1, int y1, int x2, int y2,
                          const TIEProgressEvent& onProgress, TImageEnProc* sender)
{
    if (bitmap.PixelFormatOfBitmap() != ie24RGB)
        return;
    const int width = bitmap.BitmapWidth();
    const int height = bitmap.BitmapHeight();
    // This uses the same clipping as ColorHistogram, with xmax and ymax inclusive.
    const int xmax = std::min(x2, width) - 1;
    const int ymax = std::min(y2, height) - 1;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);

    // The tables always come from the whole picture, whatever the rectangle.
    const TLevelTables tables = LevelTablesOf(ColorHistogram(bitmap, 0, 0, width, height),
                                              static_cast<std::int64_t>(width) * height);

    // A separate picture is written so that every neighbourhood is read from pixels not yet
    // changed. Only the rectangle's part of it is filled, and it has the same format, so
    // CopyRectangle accepts it.
    const auto output = CreateIEBitmap();
    output->ReallocateBitmap(width, height, ie24RGB);
    for (int y = y1; y <= ymax; ++y) {
        // At the picture's edges the missing row or column repeats the edge one, so every mean
        // still averages nine samples.
        const int above = std::max(y - 1, 0);
        const int below = std::min(y + 1, height - 1);
        const std::uint8_t* const rows[3] = {bitmap.RawRowPointer(above), bitmap.RawRowPointer(y),
                                             bitmap.RawRowPointer(below)};
        std::uint8_t* target = output->RowPointer(y);
        for (int x = x1; x <= xmax; ++x) {
            // These are the byte offsets of the left, centre and right columns, three bytes per
            // pixel.
            const int columns[3] = {3 * std::max(x - 1, 0), 3 * x, 3 * std::min(x + 1, width - 1)};
            const TColorBGR pixel =
                EqualizedPixel(rows[1] + 3 * x, NeighbourhoodMean(rows, columns), tables);
            target[3 * x] = pixel.b;
            target[3 * x + 1] = pixel.g;
            target[3 * x + 2] = pixel.r;
        }
        // Each row taken with RawRowPointer is handed back once the row is done.
        bitmap.ReleaseRow(above);
        bitmap.ReleaseRow(y);
        bitmap.ReleaseRow(below);
        // Progress counts rows of the rectangle, not of the picture.
        ReportRowProgress(onProgress, sender, y - y1 + 1, ymax - y1 + 1);
    }
    // An empty rectangle has nothing to copy back.
    if (xmax >= x1 && ymax >= y1)
        CopyRectangle(*output, bitmap, x1, y1, xmax - x1 + 1, ymax - y1 + 1, x1, y1);
}

void TImageEnProc::HistAutoEqualize()
{
    TIEWorkArea area;
    if (!BeginImageProcessing({ie24RGB}, "HistAutoEqualize", area))
        return;
    // With a selection, the bitmap handed out is the copy of its bounding box, so the tables come
    // from that box alone.
    HistAutoEqualizeRect(*area.bitmap, area.rect.x1, area.rect.y1, area.rect.x2, area.rect.y2,
                         OnProgress, this);
    EndImageProcessing(area);
    NotifyWorkFinished();
}
