#include "imaging/NearestNeighbour.h"

#include <algorithm>
#include <cstring>

std::vector<int> NearestSourcePositions(int sourceCount, int count)
{
    const double ratio = static_cast<double>(sourceCount) / count;
    std::vector<int> positions(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        positions[static_cast<std::size_t>(i)] =
            std::min(static_cast<int>(i * ratio), sourceCount - 1);
    }
    return positions;
}

QImage SampledNearestNeighbour(const QImage& picture, int width, int height)
{
    const QImage source =
        picture.depth() < 8 ? picture.convertToFormat(QImage::Format_Indexed8) : picture;
    const auto bytesPerPixel = static_cast<std::size_t>(source.depth() / 8);
    const std::vector<int> columns = NearestSourcePositions(source.width(), width);
    const std::vector<int> rows = NearestSourcePositions(source.height(), height);
    QImage sampled(width, height, source.format());
    if (source.colorCount() > 0) {
        sampled.setColorTable(source.colorTable());
    }
    for (int y = 0; y < height; ++y) {
        const uchar* row = source.constScanLine(rows[static_cast<std::size_t>(y)]);
        uchar* target = sampled.scanLine(y);
        for (const int column : columns) {
            std::memcpy(target, row + static_cast<std::size_t>(column) * bytesPerPixel,
                        bytesPerPixel);
            target += bytesPerPixel;
        }
    }
    return sampled;
}
