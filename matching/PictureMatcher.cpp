#include "PictureMatcher.h"

#include "HistAutoEqualize.h"
#include "MeanColor.h"
#include "PairDecision.h"

#include <algorithm>

namespace {

constexpr std::int16_t Unknown = -1;
constexpr std::int16_t Unchanged = -2;

std::size_t BytesOf(const TGrayPlane& plane)
{
    return plane.gray.size() + plane.blockSums.size() * sizeof(std::int32_t);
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

const TGrayPlane& TPictureMatcher::CandidatePlane(const TFeatures& reference, std::size_t candidate,
                                                  TGrayPlane& scratch)
{
    const TFeatures& whole = FeaturesOf(candidate);
    TCandidateFeatures& features = *whole.candidate;
    std::int16_t& slot = features.variantAt[static_cast<std::size_t>(reference.brightness)];
    if (slot == Unknown) {
        const TBrightnessMatch match =
            MatchBrightnessOnLevels(features.histograms, features.meanColor, reference.brightness);
        if (match.darkerSteps == 0 && match.lighterSteps == 0) {
            slot = Unchanged;
        } else {
            const auto kept = std::find_if(features.variants.begin(), features.variants.end(),
                                           [&](const TVariant& v) {
                                               return v.darkerSteps == match.darkerSteps &&
                                                      v.lighterSteps == match.lighterSteps;
                                           });
            if (kept != features.variants.end()) {
                slot = static_cast<std::int16_t>(kept - features.variants.begin());
            } else {
                scratch = GrayPlaneOf(features.equalized, match.levels.data());
                const std::size_t bytes = BytesOf(scratch);
                if (keptVariantBytes_.fetch_add(bytes) + bytes > variantBytes_) {
                    keptVariantBytes_ -= bytes;
                    return scratch;
                }
                slot = static_cast<std::int16_t>(features.variants.size());
                features.variants.push_back({match.darkerSteps, match.lighterSteps, scratch});
            }
        }
    }
    return slot == Unchanged ? whole.plane
                             : features.variants[static_cast<std::size_t>(slot)].plane;
}

bool TPictureMatcher::Matches(std::size_t reference, std::size_t candidate)
{
    const TFeatures& first = FeaturesOf(reference);
    if (!similar_)
        return SimilarityReaches(first.plane, FeaturesOf(candidate).plane, threshold_);
    TGrayPlane scratch;
    return SimilarityReaches(first.plane, CandidatePlane(first, candidate, scratch), threshold_);
}

double TPictureMatcher::Similarity(std::size_t reference, std::size_t candidate)
{
    const TFeatures& first = FeaturesOf(reference);
    if (!similar_)
        return PlaneSimilarity(first.plane, FeaturesOf(candidate).plane);
    TGrayPlane scratch;
    return PlaneSimilarity(first.plane, CandidatePlane(first, candidate, scratch));
}

void TPictureMatcher::ForgetCandidate(std::size_t picture)
{
    if (!similar_)
        return;
    TCandidateFeatures& features = *FeaturesOf(picture).candidate;
    for (const TVariant& variant : features.variants)
        keptVariantBytes_ -= BytesOf(variant.plane);
    features.variants = {};
    features.variantAt.fill(Unknown);
}
