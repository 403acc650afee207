/*
 * Works out, for each target column and row, the source position found by truncating i times the
 * source-to-target ratio, then copies whole pixels byte for byte. The sampler fixes both position
 * lists when it is built. Take then fills the sample from whichever bands it is handed, making the
 * output on the first band with that band's format and colour table. SampledNearestNeighbour hands
 * the whole picture over as one band.
 */
#include "imaging/NearestNeighbour.h"

#include <algorithm>
#include <cstring>

std::vector<int> NearestSourcePositions(int sourceCount, int count)
{
    // With sourceCount 10 and count 4 the ratio is 2.5, giving positions 0, 2, 5 and 7.
    const double ratio = static_cast<double>(sourceCount) / count;
    std::vector<int> positions(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        positions[static_cast<std::size_t>(i)] =
            std::min(static_cast<int>(i * ratio), sourceCount - 1);
    }
    return positions;
}

NearestNeighbourSampler::NearestNeighbourSampler(QSize source, int width, int height)
    : columns_(NearestSourcePositions(source.width(), width)),
      rows_(NearestSourcePositions(source.height(), height))
{
}

std::vector<int> NearestNeighbourSampler::RowsTaken() const
{
    std::vector<int> rows = rows_;
    // Positions never decrease, so unique drops every repeat: 3 rows sampled to 5 give 0, 0, 1, 1,
    // 2, and 0, 1, 2 here.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void NearestNeighbourSampler::Take(const QImage& band, int top)
{
    // Pixels below 8 bits do not start on byte boundaries, so they are widened to one byte each
    // before copying.
    const QImage source = band.depth() < 8 ? band.convertToFormat(QImage::Format_Indexed8) : band;
    const auto bytesPerPixel = static_cast<std::size_t>(source.depth() / 8);
    if (sampled_.isNull()) {
        sampled_ = QImage(static_cast<int>(columns_.size()), static_cast<int>(rows_.size()),
                          source.format());
        if (source.colorCount() > 0) {
            sampled_.setColorTable(source.colorTable());
        }
    }
    // The rows taken only grow down the sample, so those of the band lie together.
    const auto first = std::lower_bound(rows_.begin(), rows_.end(), top);
    const auto last = std::lower_bound(first, rows_.end(), top + source.height());
    for (auto row = first; row != last; ++row) {
        const uchar* from = source.constScanLine(*row - top);
        // The target row is the index within rows_, so a source row taken twice fills both of its
        // target rows.
        uchar* target = sampled_.scanLine(static_cast<int>(row - rows_.begin()));
        for (const int column : columns_) {
            std::memcpy(target, from + static_cast<std::size_t>(column) * bytesPerPixel,
                        bytesPerPixel);
            target += bytesPerPixel;
        }
    }
}

QImage SampledNearestNeighbour(const QImage& picture, int width, int height)
{
    NearestNeighbourSampler sampler(picture.size(), width, height);
    sampler.Take(picture, 0);
    return std::move(sampler).Sample();
}
