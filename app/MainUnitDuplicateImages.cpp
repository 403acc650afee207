// Find duplicate "by Images": the collected files' thumbnails are compared at the chosen
// strength, each first file's thumbnail as the reference, through the grouping that the other
// duplicate types use.
#include "BlankView.h"
#include "ComparedFileLabel.h"
#include "ComparisonsAhead.h"
#include "MainUnit.h"
#include "PictureMatcher.h"

#include "application/Application.h"
#include "application/BackgroundWork.h"
#include "imaging/TImageEnMView.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace MainUnit;

namespace {

// The items of "To search for images".
enum Strength { Identical = 0, Similar = 1 };

class ImageDuplicates : public DuplicateType, public PairTest {
  public:
    ImageDuplicates(TMainForm& form, bool similar)
        : form_(form), similar_(similar),
          matcher_(std::make_unique<TPictureMatcher>(
              similar, similar ? SimilarThreshold : IdenticalThreshold, FoundPaths->size(),
              [&form](std::size_t k) { return form.ThumbnailPicture(k); })),
          comparedFile_(*form.Label6, *FoundPaths)
    {
    }
    // What the engine keeps of every picture is let go on the pool, once no comparison uses it.
    ~ImageDuplicates() override
    {
        ahead_.reset();
        FreeInBackground(std::move(matcher_));
    }
    ImageDuplicates(const ImageDuplicates&) = delete;
    ImageDuplicates& operator=(const ImageDuplicates&) = delete;

    // Every image is compared in turn: nothing shorter gives the same blocks.
    bool Group(DuplicateRun& run, DuplicateBlocks blocks) override
    {
        return GroupPairwise(FoundPaths->size(), *this, run, blocks);
    }
    // The passes count from 1.
    void ShowPassProgress(std::size_t first) override
    {
        form_.Label8->setText(QString::number(first + 1) + QStringLiteral(" images be compared"));
    }
    // The preview shows the first file's thumbnail before any preparation. The reference is
    // prepared by the matching engine, once per file.
    bool PrepareFirstFile(std::size_t first) override
    {
        form_.ProgressBar1->setValue(static_cast<int>(std::min<std::size_t>(first, INT_MAX)));
        form_.LoadThumbnailIntoView(form_.ImageEnView2, static_cast<int>(first));
        form_.ImageEnView2->RefreshView();
        // The pass's comparisons are made ahead: the later files still in no block are the
        // ones it compares, and only its own matches take files out.
        ahead_.reset();
        // From now on the file is only a reference.
        matcher_->ForgetCandidate(first);
        std::vector<std::size_t> later;
        for (std::size_t j = first + 1; j < FoundPaths->size(); ++j) {
            if ((*BlockNumbers)[j] == 0) {
                later.push_back(j);
            }
        }
        ahead_ = std::make_unique<ComparisonsAhead>(
            std::move(later), [this, first](std::size_t j) { return matcher_->Matches(first, j); },
            ComparisonRunLength(similar_));
        lastReference_ = first;
        return true;
    }
    // A file that has joined a block is not compared again.
    bool ComparesFilesInBlocks() const override { return false; }
    Comparison Compare(std::size_t first, std::size_t later) override
    {
        comparedFile_.Show(later);
        lastComparison_ = {first, later};
        if (!ahead_->Decision(later)) {
            return Comparison::Differ;
        }
        LastSimilarity = matcher_->Similarity(first, later);
        return Comparison::Match;
    }
    // The decisions made ahead are taken in one go up to the next match, or until a pump is
    // due where one is not made yet: the loop then stops only where something happens. The
    // file named and the views are left as after the last of them.
    std::size_t FirstUnsettled(std::size_t first, std::size_t later) override
    {
        const ComparisonsAhead::Settled settled =
            ahead_->SettleDifferences(later, FoundPaths->size(), [] { return PumpDue(); });
        if (settled.lastDiffering) {
            comparedFile_.Show(*settled.lastDiffering);
            lastComparison_ = {first, *settled.lastDiffering};
        }
        return settled.next;
    }
    // The whole percentage without " %".
    QString SimilarityText() const override
    {
        return QString::number(SimilarityPercent(LastSimilarity));
    }
    DuplicateChecks ChecksAt() const override { return DuplicateChecks::AfterEachLaterFile; }

    // The working views and the globals of the comparisons are left as the steps on the views
    // leave them: those steps are run for the last comparison and the last reference.
    void BeforeRunEnds() override
    {
        ahead_.reset();
        if (lastComparison_) {
            const auto [first, later] = *lastComparison_;
            LoadReference(first);
            form_.LoadThumbnailIntoView(form_.ImageEnView4, static_cast<int>(later));
            if (similar_) {
                form_.EqualizeAndMeasure(form_.ImageEnView4, CandidateMeanColor,
                                         CandidateBrightness);
                form_.MatchBrightness(false);
            }
            form_.CompareViews();
        }
        if (lastReference_ && (!lastComparison_ || lastComparison_->first != *lastReference_)) {
            LoadReference(*lastReference_);
        }
    }

  private:
    void LoadReference(std::size_t first)
    {
        form_.LoadThumbnailIntoView(form_.ImageEnView3, static_cast<int>(first));
        if (similar_) {
            form_.EqualizeAndMeasure(form_.ImageEnView3, ReferenceMeanColor, ReferenceBrightness);
        }
    }

    TMainForm& form_;
    bool similar_;
    std::unique_ptr<TPictureMatcher> matcher_;
    std::unique_ptr<ComparisonsAhead> ahead_;
    ComparedFileLabel comparedFile_;
    std::optional<std::size_t> lastReference_;
    std::optional<std::pair<std::size_t, std::size_t>> lastComparison_;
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
        if (SearchAborted) {
            AbortDuplicateSearch();
        } else {
            EndDuplicateSearch();
        }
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
