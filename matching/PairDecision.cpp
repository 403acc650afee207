#include "PairDecision.h"

#include "DifferenceSum.h"
#include "Similarity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A lower bound of the sum of the differences over the top-left width x height pixels: the
// differences of the block sums of the blocks inside that overlap. Stops adding once it has
// passed the limit.
std::int64_t BlockBound(const TBlockSums& first, const TBlockSums& second, int width, int height,
                        double limit)
{
    const int across = width / TBlockSums::Side;
    const int down = height / TBlockSums::Side;
    std::int64_t bound = 0;
    for (int row = 0; row < down && static_cast<double>(bound) <= limit; ++row) {
        const std::int32_t* a = first.Row(row);
        const std::int32_t* b = second.Row(row);
        std::int32_t rowBound = 0;
        for (int block = 0; block < across; ++block)
            rowBound += std::abs(a[block] - b[block]);
        bound += rowBound;
    }
    return bound;
}

// Where the sum of the differences of a pair decides its score: the score reaches the
// threshold about where the differences add up to edge, and a sum further than margin from
// it is settled by the whole number alone. The margin is far wider than the rounding of the
// running double and of the edge itself, which stay below a millionth here.
struct TSumEdge {
    int width;
    int height;
    double edge;
    double margin;
};

TSumEdge SumEdgeOf(int firstWidth, int firstHeight, int secondWidth, int secondHeight,
                   std::int64_t threshold)
{
    TSumEdge edge{};
    edge.width = std::min(firstWidth, secondWidth);
    edge.height = std::min(firstHeight, secondHeight);
    const double pixelCount = static_cast<double>(edge.width) * edge.height;
    edge.edge = (1.0 - (static_cast<double>(threshold) - 0.5) / 10000.0) * 255.0 * pixelCount;
    edge.margin = 1.0 + 1e-9 * pixelCount * pixelCount;
    return edge;
}

} // namespace

std::int64_t ScoreOfSimilarity(double similarity)
{
    // llrint rounds in the current rounding mode, which the program never changes from the
    // default: to nearest, an exact half to the even neighbour.
    return std::llrint(similarity * 10000.0);
}

double PlaneSimilarity(const TGrayPlane& first, const TGrayPlane& second)
{
    const int width = std::min(first.width, second.width);
    const int height = std::min(first.height, second.height);
    double sum = 0.0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* a = first.Row(y);
        const std::uint8_t* b = second.Row(y);
        for (int x = 0; x < width; ++x)
            sum += DifferenceShare(std::abs(a[x] - b[x]));
    }
    return SimilarityOfShareSum(sum, static_cast<std::int64_t>(width) * height);
}

bool BlocksMayReach(const TGrayPlane& first, const TBlockSums& second, int secondWidth,
                    int secondHeight, std::int64_t threshold)
{
    const TSumEdge edge =
        SumEdgeOf(first.width, first.height, secondWidth, secondHeight, threshold);
    const double limit = edge.edge + edge.margin;
    return static_cast<double>(BlockBound(first.blocks, second, edge.width, edge.height, limit)) <=
           limit;
}

bool DifferencesReach(const TGrayPlane& first, const TGrayPlane& second, std::int64_t threshold)
{
    const TSumEdge edge =
        SumEdgeOf(first.width, first.height, second.width, second.height, threshold);
    if (edge.width == 0 || edge.height == 0)
        return ScoreOfSimilarity(0.0) >= threshold;
    const auto sum = static_cast<double>(DifferenceSum(first, second, edge.width, edge.height));
    if (sum > edge.edge + edge.margin)
        return false;
    if (sum < edge.edge - edge.margin)
        return true;
    return ScoreOfSimilarity(PlaneSimilarity(first, second)) >= threshold;
}

bool SimilarityReaches(const TGrayPlane& first, const TGrayPlane& second, std::int64_t threshold)
{
    return BlocksMayReach(first, second.blocks, second.width, second.height, threshold) &&
           DifferencesReach(first, second, threshold);
}
