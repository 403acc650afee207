#include "MainUnit.h"

#include "BrightnessMatching.h"
#include "ImageEnProc.h"
#include "PairDecision.h"
#include "WorkAhead.h"
#include "application/Application.h"
#include "imaging/TBitmap.h"
#include "imaging/TImageEnMView.h"
#include "imaging/Thumbnail.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace MainUnit {

double LastSimilarity = 0.0;
TColorBGR ReferenceMeanColor;
std::int32_t ReferenceBrightness = 0;
TColorBGR CandidateMeanColor;
std::int32_t CandidateBrightness = 0;

std::int64_t SimilarityScore(double similarity)
{
    return ScoreOfSimilarity(similarity);
}

// llrint rounds in the current rounding mode, which the program never changes from the
// default: to nearest, an exact half to the even neighbour.
std::int64_t SimilarityPercent(double similarity)
{
    return std::llrint(similarity * 100.0);
}

} // namespace MainUnit

using namespace MainUnit;

namespace {

// How many thumbnails a task of the pool makes at a time.
constexpr std::size_t ThumbnailRunLength = 4;

} // namespace

bool TMainForm::PrepareThumbnails()
{
    // The thumbnails are made ahead on the background pool and stored in list order. The
    // store's filter is set to rfNone before every entry, so that is the filter they are made
    // with. A big picture's thumbnail takes longer than the window may wait for a pump, so the
    // window's thread never makes one itself. A close request is obeyed here as "Break" is:
    // the rest of the thumbnails could keep the window open for minutes.
    const PathList& paths = *FoundPaths;
    using Thumbnails = WorkAhead<std::optional<TIEBitmap>>;
    Thumbnails thumbnails(
        paths.size(),
        [&paths](std::size_t i) -> Thumbnails::TMakeFromRead {
            return [path = paths[i]] { return ThumbnailOfFile(path, rfNone); };
        },
        ThumbnailRunLength, Thumbnails::Unbegun::MadeBesideWindow);
    const auto ended = [] { return SearchAborted || SearchStopped; };
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ProcessPendingMessages();
        ImageEnMView1->ThumbnailFilter = rfNone;
        std::optional<std::optional<TIEBitmap>> thumbnail = thumbnails.TakeUnlessGivenUp(i, ended);
        if (!thumbnail) {
            return false;
        }
        const int k = ImageEnMView1->AppendThumbnailSlot();
        ImageEnMView1->StoreThumbnail(k, std::move(*thumbnail));
        ProgressBar1->setValue(static_cast<int>(i));
        if (ended()) {
            return false;
        }
    }
    return true;
}

TIEBitmap TMainForm::ThumbnailPicture(std::size_t k) const
{
    TIEBitmap picture;
    AssignFromTBitmap(picture, ImageEnMView1->ThumbnailBitmap(static_cast<int>(k)));
    return picture;
}

void TMainForm::LoadThumbnailIntoView(TImageEnView* view, int k)
{
    view->ResetImage();
    AssignFromTBitmap(view->ViewIEBitmap(), ImageEnMView1->ThumbnailBitmap(k));
}

std::int32_t TMainForm::EqualizeAndMeasure(TImageEnView* view, TColorBGR& meanColor,
                                           std::int32_t& brightness)
{
    view->ViewProc().HistAutoEqualize();
    view->RefreshView();
    TColorBGR measured;
    view->ViewProc().MeanColor(measured);
    meanColor = measured;
    brightness = MeanBrightness(measured);
    return brightness;
}

void TMainForm::MatchBrightness(bool redisplay)
{
    TImageEnProc& candidate = ImageEnView4->ViewProc();
    // Each step works on what the steps before left, so the adjustments compound.
    const auto step = [&](int brightness) {
        candidate.AdjustBrightnessContrastSaturation(brightness, 0, 0);
        if (redisplay) {
            ImageEnView4->RefreshView();
        }
        candidate.MeanColor(CandidateMeanColor);
        CandidateBrightness = MeanBrightness(CandidateMeanColor);
    };
    if (CandidateBrightness > ReferenceBrightness) {
        for (int j = 0; j <= LastBrightnessStep; ++j) {
            step(-BrightnessStep * j);
            if (CandidateBrightness < ReferenceBrightness) {
                break;
            }
        }
    }
    if (CandidateBrightness < ReferenceBrightness) {
        for (int j = 0; j <= LastBrightnessStep; ++j) {
            step(BrightnessStep * j);
            if (CandidateBrightness > ReferenceBrightness) {
                break;
            }
        }
    }
}

void TMainForm::CompareViews()
{
    LastSimilarity = ImageEnView3->ViewProc().CompareImages(ImageEnView4->ViewIEBitmap(), nullptr);
}
