#pragma once

#include "GrayPlane.h"

#include <cstdint>

// Round(similarity x 10000), an exact half to the even neighbour: the score that a match at a
// strength's threshold is decided on.
std::int64_t ScoreOfSimilarity(double similarity);

// GraySimilarity of the two pictures the planes come from: the same differences over the
// top-left overlap, added up in the same order into the same running double, so the very same
// value.
double PlaneSimilarity(const TGrayPlane& first, const TGrayPlane& second);

// Whether ScoreOfSimilarity(PlaneSimilarity(first, second)) >= threshold. The sum of the
// differences is a whole number and the running double stays within a tiny fraction of it, so
// the whole number decides, and the running double only where it lies at the very edge. Most
// pairs are settled before that: the difference of two blocks' sums never exceeds the sum of
// their pixels' differences.
bool SimilarityReaches(const TGrayPlane& first, const TGrayPlane& second, std::int64_t threshold);
