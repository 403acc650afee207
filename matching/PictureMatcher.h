#pragma once

#include "BrightnessMatching.h"
#include "GrayPlane.h"
#include "IEBitmap.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// The comparisons of one image search, on its pictures as the working views hold them
// (ie24RGB, numbered from 0). What a comparison needs of one picture alone is worked out at
// the picture's first use and kept: its gray plane and, for "Similar", its equalized picture,
// histograms and mean brightness. A "Similar" candidate's picture after the brightness passes
// depends only on where the passes stop against the reference's brightness. Of each such
// variant the block sums are kept, which settle most pairs at a small cost; the variant's
// plane is made only for a pair they do not settle, and kept within a bound on memory, so the
// work of a pair does not grow once the bound is full.
//
// Several threads may compare at once as long as no two of them use the same candidate; a
// picture's features are made once whichever thread asks first.
class TPictureMatcher {
  public:
    using TPictureSource = std::function<TIEBitmap(std::size_t picture)>;

    // similar: the pictures are equalized and the candidate's brightness matched to the
    // reference's before they are compared. A pair matches when its score reaches threshold.
    TPictureMatcher(bool similar, std::int64_t threshold, std::size_t pictureCount,
                    TPictureSource source, std::size_t variantBytes = std::size_t{256} << 20);
    ~TPictureMatcher();
    TPictureMatcher(const TPictureMatcher&) = delete;
    TPictureMatcher& operator=(const TPictureMatcher&) = delete;

    bool Matches(std::size_t reference, std::size_t candidate);
    // The similarity of the pair, the very double that the steps on the working views give.
    double Similarity(std::size_t reference, std::size_t candidate);
    // Frees the variants kept of a picture that will not be a candidate again.
    void ForgetCandidate(std::size_t picture);

  private:
    struct TVariant {
        int darkerSteps = 0;
        int lighterSteps = 0;
        TLevels levels{};
        TBlockSums blocks;
        // Empty until a pair needs it, and then only while the bound allows.
        TGrayPlane plane;
    };
    // What only a "Similar" candidate needs, made with its features.
    struct TCandidateFeatures {
        TIEBitmap equalized;
        TChannelHistograms histograms;
        TColorBGR meanColor;
        // For each reference brightness, the variant of the candidate (Unchanged: none needed,
        // Unknown: not worked out yet).
        std::array<std::int16_t, 256> variantAt{};
        std::vector<TVariant> variants;
    };
    struct TFeatures {
        // "Identical": of the picture; "Similar": of the equalized picture, with its mean
        // brightness.
        TGrayPlane plane;
        std::int32_t brightness = 0;
        std::unique_ptr<TCandidateFeatures> candidate;
    };

    const TFeatures& FeaturesOf(std::size_t picture);
    TFeatures MakeFeatures(std::size_t picture) const;
    // The variant of the candidate that is compared with the reference; null when the passes
    // leave it unchanged.
    TVariant* VariantFor(const TFeatures& reference, TCandidateFeatures& candidate);
    // The variant's plane; scratch holds one not kept.
    const TGrayPlane& VariantPlane(const TCandidateFeatures& candidate, TVariant& variant,
                                   TGrayPlane& scratch);

    bool similar_;
    std::int64_t threshold_;
    TPictureSource source_;
    std::size_t variantBytes_;
    std::atomic<std::size_t> keptVariantBytes_{0};
    std::vector<TFeatures> features_;
    std::unique_ptr<std::once_flag[]> made_;
};
