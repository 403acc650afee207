/*
 * Carries out the pair comparisons of TPictureMatcher. A picture's features are made under
 * call_once at its first use. For "Similar", each candidate maps every reference brightness to one
 * of its brightness variants. Variants with the same step counts are shared, because the counts
 * fix the levels. A match first tries the variant's block bound and builds the variant's plane
 * only when that bound does not settle the pair. The atomic keptVariantBytes_ counts the planes
 * kept across all threads and holds them within variantBytes_.
 */
#include "PictureMatcher.h"

#include "HistAutoEqualize.h"
#include "MeanColor.h"
#include "PairDecision.h"

#include <algorithm>

namespace {

// Both are negative, so neither can be taken for a variant index.
constexpr std::int16_t Unknown = -1;
constexpr std::int16_t Unchanged = -2;

std::size_t BytesOf(const TGrayPlane& plane)
{
    // Counts only the two vectors' contents. ForgetCandidate subtracts the same measure, so the
    // count returns to where it was.
    return plane.gray.size() + plane.blocks.sums.size() * sizeof(std::int32_t);
}

} // namespace

TPictureMatcher::TPictureMatcher(bool similar, std::int64_t threshold, std::size_t pictureCount,
                                 TPictureSource source, std::size_t variantBytes)
    : similar_(similar), threshold_(threshold), source_(std::move(source)),
      variantBytes_(variantBytes), features_(pictureCount),
      made_(std::make_unique<std::once_flag[]>(pictureCount))
{
}

TPictureMatcher::~TPictureMatcher() = default;

TPictureMatcher::TFeatures TPictureMatcher::MakeFeatures(std::size_t picture) const
{
    TFeatures features;
    TIEBitmap pixels = source_(picture);
    if (!similar_) {
        features.plane = GrayPlaneOf(pixels);
        return features;
    }
    const int width = pixels.BitmapWidth();
    const int height = pixels.BitmapHeight();
    // The picture is equalized in place first, so the mean colour, the histograms and the plane
    // below all describe the equalized picture.
    HistAutoEqualizeRect(pixels, 0, 0, width, height, {}, nullptr);
    auto candidate = std::make_unique<TCandidateFeatures>();
    MeanColorOfRect(pixels, nullptr, 0, 0, width, height, candidate->meanColor);
    features.brightness = MeanBrightness(candidate->meanColor);
    candidate->histograms = ChannelHistogramsOf(pixels);
    features.plane = GrayPlaneOf(pixels);
    candidate->equalized = std::move(pixels);
    candidate->variantAt.fill(Unknown);
    features.candidate = std::move(candidate);
    return features;
}

const TPictureMatcher::TFeatures& TPictureMatcher::FeaturesOf(std::size_t picture)
{
    std::call_once(made_[picture], [&] { features_[picture] = MakeFeatures(picture); });
    return features_[picture];
}

TPictureMatcher::TVariant* TPictureMatcher::VariantFor(const TFeatures& reference,
                                                       TCandidateFeatures& candidate)
{
    // Indexed by the reference's mean brightness. It is a mean of byte values, so it lies in
    // 0..255.
    std::int16_t& slot = candidate.variantAt[static_cast<std::size_t>(reference.brightness)];
    if (slot == Unknown) {
        const TBrightnessMatch match = MatchBrightnessOnLevels(
            candidate.histograms, candidate.meanColor, reference.brightness);
        // With no step in either pass the levels are unchanged, so the plain planes are compared.
        if (match.darkerSteps == 0 && match.lighterSteps == 0) {
            slot = Unchanged;
        } else {
            const auto kept = std::find_if(candidate.variants.begin(), candidate.variants.end(),
                                           [&](const TVariant& v) {
                                               return v.darkerSteps == match.darkerSteps &&
                                                      v.lighterSteps == match.lighterSteps;
                                           });
            // When no variant matches, kept is end() and the index equals the current size, which
            // is the position of the variant pushed next.
            slot = static_cast<std::int16_t>(kept - candidate.variants.begin());
            if (kept == candidate.variants.end()) {
                candidate.variants.push_back({match.darkerSteps,
                                              match.lighterSteps,
                                              match.levels,
                                              BlockSumsOf(candidate.equalized, match.levels.data()),
                                              {}});
            }
        }
    }
    return slot == Unchanged ? nullptr : &candidate.variants[static_cast<std::size_t>(slot)];
}

const TGrayPlane& TPictureMatcher::VariantPlane(const TCandidateFeatures& candidate,
                                                TVariant& variant, TGrayPlane& scratch)
{
    if (!variant.plane.gray.empty()) {
        return variant.plane;
    }
    scratch = GrayPlaneOf(candidate.equalized, variant.levels.data());
    const std::size_t bytes = BytesOf(scratch);
    // The bytes are reserved with one atomic add and, if the total passes the bound, given back.
    // For example, with 255 MiB kept against a 256 MiB bound, a 2 MiB plane is returned in scratch
    // and not kept.
    if (keptVariantBytes_.fetch_add(bytes) + bytes > variantBytes_) {
        keptVariantBytes_ -= bytes;
        return scratch;
    }
    variant.plane = std::move(scratch);
    return variant.plane;
}

bool TPictureMatcher::Matches(std::size_t reference, std::size_t candidate)
{
    const TFeatures& first = FeaturesOf(reference);
    const TFeatures& second = FeaturesOf(candidate);
    if (!similar_)
        return SimilarityReaches(first.plane, second.plane, threshold_);
    TVariant* variant = VariantFor(first, *second.candidate);
    if (variant == nullptr)
        return SimilarityReaches(first.plane, second.plane, threshold_);
    // The variant's block sums are checked before any plane is built, since the plane is the
    // costly part.
    if (!BlocksMayReach(first.plane, variant->blocks, second.plane.width, second.plane.height,
                        threshold_))
        return false;
    // The returned plane may be this scratch, so scratch must outlive the DifferencesReach call.
    TGrayPlane scratch;
    return DifferencesReach(first.plane, VariantPlane(*second.candidate, *variant, scratch),
                            threshold_);
}

double TPictureMatcher::Similarity(std::size_t reference, std::size_t candidate)
{
    const TFeatures& first = FeaturesOf(reference);
    const TFeatures& second = FeaturesOf(candidate);
    // An "Identical" matcher has no candidate features, so it always compares the plain planes.
    TVariant* variant = similar_ ? VariantFor(first, *second.candidate) : nullptr;
    if (variant == nullptr)
        return PlaneSimilarity(first.plane, second.plane);
    TGrayPlane scratch;
    return PlaneSimilarity(first.plane, VariantPlane(*second.candidate, *variant, scratch));
}

void TPictureMatcher::ForgetCandidate(std::size_t picture)
{
    if (!similar_)
        return;
    TCandidateFeatures& features = *FeaturesOf(picture).candidate;
    for (const TVariant& variant : features.variants)
        keptVariantBytes_ -= BytesOf(variant.plane);
    features.variants = {};
    // Every brightness is marked Unknown again, so a later comparison works its variant out
    // afresh.
    features.variantAt.fill(Unknown);
}
