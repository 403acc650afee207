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
std::int64_t BlockBound(const TGrayPlane& first, const TGrayPlane& second, int width, int height,
                        double limit)
{
    const int across = width / TGrayPlane::BlockSide;
    const int down = height / TGrayPlane::BlockSide;
    std::int64_t bound = 0;
    for (int row = 0; row < down && static_cast<double>(bound) <= limit; ++row) {
        const std::int32_t* a =
            first.blockSums.data() + static_cast<std::ptrdiff_t>(row) * first.blocksAcross;
        const std::int32_t* b =
            second.blockSums.data() + static_cast<std::ptrdiff_t>(row) * second.blocksAcross;
        std::int32_t rowBound = 0;
        for (int block = 0; block < across; ++block)
            rowBound += std::abs(a[block] - b[block]);
        bound += rowBound;
    }
    return bound;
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

bool SimilarityReaches(const TGrayPlane& first, const TGrayPlane& second, std::int64_t threshold)
{
    const int width = std::min(first.width, second.width);
    const int height = std::min(first.height, second.height);
    const double pixelCount = static_cast<double>(width) * height;
    if (pixelCount == 0)
        return ScoreOfSimilarity(0.0) >= threshold;
    // The score reaches the threshold about where the differences add up to this much.
    const double edge =
        (1.0 - (static_cast<double>(threshold) - 0.5) / 10000.0) * 255.0 * pixelCount;
    // Far wider than the rounding of the running double and of the edge itself, which stay
    // below a millionth here.
    const double margin = 1.0 + 1e-9 * pixelCount * pixelCount;
    if (static_cast<double>(BlockBound(first, second, width, height, edge + margin)) >
        edge + margin)
        return false;
    const auto sum = static_cast<double>(DifferenceSum(first, second, width, height));
    if (sum > edge + margin)
        return false;
    if (sum < edge - margin)
        return true;
    return ScoreOfSimilarity(PlaneSimilarity(first, second)) >= threshold;
}
