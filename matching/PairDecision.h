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

// The two halves of that decision. False when the block sums alone, of the second picture of
// this size, show that the pair falls short: the difference of two blocks' sums never
// exceeds the sum of their pixels' differences.
bool BlocksMayReach(const TGrayPlane& first, const TBlockSums& second, int secondWidth,
                    int secondHeight, std::int64_t threshold);
// The decision on the pixels' differences themselves.
bool DifferencesReach(const TGrayPlane& first, const TGrayPlane& second, std::int64_t threshold);
