// Find in files by sample image: every collected ".bmp" file whose thumbnail matches the
// sample's at the chosen strength becomes a row with its similarity percentage.
#include "ComparedFileLabel.h"
#include "ComparisonsAhead.h"
#include "MainUnit.h"
#include "PictureMatcher.h"

#include "application/BackgroundWork.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <numeric>
#include <vector>

using namespace MainUnit;

namespace {

constexpr int SimilarStrength = 1;

// "Break" while the thumbnails load: no comparison has run, so there is no row to report.
void EndAtThumbnailAbort(TMainForm& form)
{
    form.ClearSearchDisplay();
    form.Label4->setCaption(QStringLiteral("Search aborted! No search results"));
    form.ConcludeSearch();
}

} // namespace

void TMainForm::FindBySampleImage(const std::string& folder)
{
    if (ImageEnView1->HasNoImage()) {
        RefuseSearch(QStringLiteral("Choose image for comparison!"));
        return;
    }
    ImageEnMView1->ClearThumbnails();
    const std::size_t n = CollectFromChosenFolder(folder);

    ShowProgressBar(n);
    if (!SearchAborted) {
        ShowStatusNow(QStringLiteral("Images preparation..."));
    }
    if (!PrepareThumbnails()) {
        if (SearchAborted) {
            EndAtThumbnailAbort(*this);
        } else {
            FinishFindSearch();
        }
        return;
    }
    if (!SearchAborted) {
        Label4->setCaption(QStringLiteral("Search by sample image..."));
    }
    Label1->setText(QStringLiteral("Find in ") + QString::number(n) + QStringLiteral(" image(s)"));
    Label7->setVisible(true);
    ShowProgressBar(n);

    // The reference is made afresh from the sample every search: the "Similar" preparation
    // changes it in place, and the duplicate image search loads its own references there.
    AssignFromTBitmap(ImageEnView3->ViewIEBitmap(), ImageEnView1->ViewTBitmap());
    const bool similar = rg_FindImages->ItemIndex() == SimilarStrength;
    if (similar) {
        EqualizeAndMeasure(ImageEnView3, ReferenceMeanColor, ReferenceBrightness);
    }
    BlankPreview();
    ImageEnView4->FillWithBackground();
    const std::int64_t threshold = similar ? SimilarThreshold : IdenticalThreshold;

    // The sample is the engine's picture after the collected files.
    auto matcher =
        std::make_unique<TPictureMatcher>(similar, threshold, n + 1, [this, n](std::size_t k) {
            if (k < n) {
                return ThumbnailPicture(k);
            }
            TIEBitmap sample;
            AssignFromTBitmap(sample, ImageEnView1->ViewTBitmap());
            return sample;
        });
    {
        ComparedFileLabel comparedFile(*Label6, *FoundPaths);
        std::vector<std::size_t> files(n);
        std::iota(files.begin(), files.end(), std::size_t{0});
        ComparisonsAhead ahead(
            std::move(files), [&matcher, n](std::size_t i) { return matcher->Matches(n, i); },
            ComparisonRunLength(similar));
        ForEachCollectedFile([&](std::size_t i) {
            ProgressBar1->setValue(static_cast<int>(std::min<std::size_t>(i, INT_MAX)));
            comparedFile.Show(i);
            // The preview shows the candidate as loaded, before any preparation.
            LoadThumbnailIntoView(ImageEnView2, static_cast<int>(i));
            ImageEnView2->RefreshView();
            const bool match = ahead.Decision(i);
            Label8->setText(QString::number(i + 1) + QStringLiteral(" images be compared"));
            if (match) {
                LastSimilarity = matcher->Similarity(n, i);
                AddResultRow(
                    i, QString::number(SimilarityPercent(LastSimilarity)) + QStringLiteral(" %"),
                    QStringLiteral("-"));
            }
            if (i + 1 == n || SearchAborted || SearchStopped) {
                ahead.Finish();
                CompareInViews(i, similar);
            }
        });
    }
    // What the engine keeps of every picture is let go on the pool, once no comparison uses it:
    // thousands of blocks handed back one by one take far longer than the window may wait.
    FreeInBackground(std::move(matcher));
}

void TMainForm::CompareInViews(std::size_t candidate, bool similar)
{
    ImageEnView4->FillWithBackground();
    LoadThumbnailIntoView(ImageEnView4, static_cast<int>(candidate));
    ImageEnView4->RefreshView();
    if (similar) {
        EqualizeAndMeasure(ImageEnView4, CandidateMeanColor, CandidateBrightness);
        MatchBrightness(true);
    }
    CompareViews();
}
