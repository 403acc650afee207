// Find duplicate "by Images": the collected files' thumbnails are compared at the chosen
// strength, each first file's thumbnail as the reference, through the grouping that the other
// duplicate types use.
#include "BlankView.h"
#include "MainUnit.h"

#include "imaging/TBitmap.h"
#include "imaging/TImageEnMView.h"
#include "rtl/ShortenedPath.h"

#include <algorithm>
#include <climits>

using namespace MainUnit;

namespace {

// The items of "To search for images".
enum Strength { Identical = 0, Similar = 1 };

class ImageDuplicates : public DuplicateType {
  public:
    ImageDuplicates(TMainForm& form, bool similar)
        : form_(form), similar_(similar),
          threshold_(similar ? SimilarThreshold : IdenticalThreshold)
    {
    }

    // The passes count from 1.
    void ShowPassProgress(std::size_t first) override
    {
        form_.Label8->setText(QString::number(first + 1) + QStringLiteral(" images be compared"));
    }
    // The reference is made once per first file; the preview shows it before any preparation.
    bool PrepareFirstFile(std::size_t first) override
    {
        form_.ProgressBar1->setValue(static_cast<int>(std::min<std::size_t>(first, INT_MAX)));
        form_.LoadThumbnailIntoView(form_.ImageEnView3, static_cast<int>(first));
        AssignFromTBitmap(form_.ImageEnView2->ViewIEBitmap(), form_.ImageEnView3->ViewTBitmap());
        form_.ImageEnView2->RefreshView();
        if (similar_) {
            form_.EqualizeAndMeasure(form_.ImageEnView3, ReferenceMeanColor, ReferenceBrightness);
        }
        return true;
    }
    // A file that has joined a block is not compared again.
    bool ComparesFilesInBlocks() const override { return false; }
    Comparison Compare(std::size_t, std::size_t later) override
    {
        form_.Label6->setText(
            ShortenPathToWidth((*FoundPaths)[later], form_.Label6->font(), form_.Label6->width()));
        form_.LoadThumbnailIntoView(form_.ImageEnView4, static_cast<int>(later));
        if (similar_) {
            form_.EqualizeAndMeasure(form_.ImageEnView4, CandidateMeanColor, CandidateBrightness);
            form_.MatchBrightness(false);
        }
        form_.CompareViews();
        return SimilarityScore(LastSimilarity) >= threshold_ ? Comparison::Match
                                                             : Comparison::Differ;
    }
    // The whole percentage without " %".
    QString SimilarityText() const override
    {
        return QString::number(SimilarityPercent(LastSimilarity));
    }
    Checks ChecksAt() const override { return Checks::AfterEachLaterFile; }

  private:
    TMainForm& form_;
    bool similar_;
    std::int64_t threshold_;
};

} // namespace

void TMainForm::SearchDuplicateImages(const std::string& folder)
{
    ImageEnMView1->ClearThumbnails();
    const std::size_t n = CollectFromChosenFolder(folder);
    BlockNumbers->assign(n, 0);
    ShowProgressBar(n);
    if (!SearchAborted) {
        ShowStatusNow(QStringLiteral("Images preparation..."));
    }
    if (!PrepareThumbnails()) {
        AbortDuplicateSearch();
        return;
    }
    ShowProgressBar(n);
    if (!SearchAborted) {
        ShowStatusNow(QStringLiteral("Search by images..."));
    }
    Label1->setText(QStringLiteral("Find in ") + QString::number(n) + QStringLiteral(" image(s)"));
    Label7->setVisible(true);
    BlankPreview();
    BlankView(*ImageEnView4);
    ImageDuplicates type(*this, rg_ImagesDuplicate->ItemIndex() == Similar);
    GroupDuplicates(type);
}
