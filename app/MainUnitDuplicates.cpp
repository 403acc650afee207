// Find duplicate: the search button of that mode walks the chosen folder and groups the
// collected files into numbered blocks of duplicates by name, by day of last change or by size.
// Each block is its first file followed by the later files, still in no block, that match it.
#include "MainUnit.h"

#include "DuplicateNameKey.h"
#include "DuplicateSizeRange.h"

#include "application/Application.h"
#include "rtl/FileTimes.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace MainUnit {

std::unique_ptr<std::vector<int>> BlockNumbers;
int BlockCount = 0;

} // namespace MainUnit

using namespace MainUnit;

namespace {

// The items of "Select type of search:".
enum DuplicateSearchType { ByName = 0, ByDate = 1, BySize = 2, ByImages = 3 };

int& BlockNumberOf(std::size_t file)
{
    return (*BlockNumbers)[file];
}

QString BlocksText()
{
    return QStringLiteral(", in ") + QString::number(BlockCount) + QStringLiteral(" block(s)");
}

// The three types that compare what the walk and the file system tell of a file. Their pass
// progress counts the first files before this one.
class FileDuplicateType : public DuplicateType {
  public:
    explicit FileDuplicateType(TMainForm& form) : form_(form) {}

    void ShowPassProgress(std::size_t first) override
    {
        form_.ProgressBar1->setValue(static_cast<int>(std::min<std::size_t>(first, INT_MAX)));
        form_.Label8->setText(QString::number(first) + QStringLiteral(" files be compared"));
    }
    bool ComparesFilesInBlocks() const override { return true; }
    QString SimilarityText() const override { return QStringLiteral("-"); }

  protected:
    TMainForm& form_;
};

class NameDuplicates : public FileDuplicateType {
  public:
    using FileDuplicateType::FileDuplicateType;

    bool PrepareFirstFile(std::size_t) override
    {
        if (keys_.empty()) {
            MakeKeys();
        }
        return true;
    }
    Comparison Compare(std::size_t first, std::size_t later) override
    {
        return keys_[later] == keys_[first] ? Comparison::Match : Comparison::Differ;
    }
    Checks ChecksAt() const override { return Checks::AfterEachPass; }

  private:
    // A file's key depends only on its path and the options, and the busy state keeps the
    // options unchanged for the whole run, so each file's key is made once, at the first pass.
    void MakeKeys()
    {
        const bool caseSensitive = form_.cb_CaseSensitiveDuplicate->Checked();
        const bool withExtension = form_.cb_WithExtension->Checked();
        keys_.reserve(FoundPaths->size());
        for (const std::string& path : *FoundPaths) {
            keys_.push_back(DuplicateNameKey(path, caseSensitive, withExtension));
        }
    }

    std::vector<std::string> keys_;
};

class DateDuplicates : public FileDuplicateType {
  public:
    using FileDuplicateType::FileDuplicateType;

    // Dates are read from the file system at each comparison, so they are current; a file that
    // has gone since the walk ends every pass that meets it.
    bool PrepareFirstFile(std::size_t first) override
    {
        const std::optional<QDate> written = FileLastWriteDay((*FoundPaths)[first]);
        if (!written) {
            return false;
        }
        firstDay_ = ShortDateText(*written);
        return true;
    }
    Comparison Compare(std::size_t, std::size_t later) override
    {
        laterDay_ = FileLastWriteDay((*FoundPaths)[later]);
        if (!laterDay_) {
            return Comparison::EndPass;
        }
        return ShortDateText(*laterDay_) == firstDay_ ? Comparison::Match : Comparison::Differ;
    }
    // Both rows of a match show the day just compared, which is the same for the two files.
    std::optional<QDate> MatchLastWriteDay() const override { return laterDay_; }
    Checks ChecksAt() const override { return Checks::AfterEachPass; }

  private:
    QString firstDay_;
    std::optional<QDate> laterDay_;
};

class SizeDuplicates : public FileDuplicateType {
  public:
    using FileDuplicateType::FileDuplicateType;

    bool PrepareFirstFile(std::size_t first) override
    {
        range_ = SizeRangeAround((*FoundSizes)[first]);
        return true;
    }
    Comparison Compare(std::size_t, std::size_t later) override
    {
        return range_.Contains((*FoundSizes)[later]) ? Comparison::Match : Comparison::Differ;
    }
    Checks ChecksAt() const override { return Checks::AfterEachLaterFile; }

  private:
    DuplicateSizeRange range_;
};

} // namespace

void TMainForm::bt_SearchDuplicateClick()
{
    RunSearch([this] { SearchDuplicates(); });
}

void TMainForm::SearchDuplicates()
{
    BlockCount = 0;
    const std::string folder =
        BeginSearchInChosenFolder(QStringLiteral("You must choose a directory to search!"));
    if (folder.empty()) {
        return;
    }
    BlockNumbers = std::make_unique<std::vector<int>>();
    switch (rg_SearchDuplicate->ItemIndex()) {
    case ByName: {
        NameDuplicates type(*this);
        PrepareDuplicateType(folder, QStringLiteral("Search by name..."));
        GroupDuplicates(type);
        break;
    }
    case ByDate: {
        DateDuplicates type(*this);
        PrepareDuplicateType(folder, QStringLiteral("Search by date..."));
        GroupDuplicates(type);
        break;
    }
    case BySize: {
        SizeDuplicates type(*this);
        PrepareDuplicateType(folder, QStringLiteral("Search by file size..."));
        GroupDuplicates(type);
        break;
    }
    case ByImages:
        SearchDuplicateImages(folder);
        break;
    default:
        EndDuplicateSearch();
        break;
    }
}

void TMainForm::PrepareDuplicateType(const std::string& folder, const QString& searchText)
{
    const std::size_t n = WalkChosenFolder(folder, searchText);
    BlockNumbers->assign(n, 0);
    ShowProgressBar(n);
}

void TMainForm::GroupDuplicates(DuplicateType& type)
{
    const std::size_t n = FoundPaths->size();
    for (std::size_t first = 0; first < n; ++first) {
        type.ShowPassProgress(first);
        if (BlockNumberOf(first) != 0) {
            continue;
        }
        bool blockOpen = false;
        if (type.PrepareFirstFile(first)) {
            for (std::size_t later = first + 1; later < n; ++later) {
                ProcessPendingMessages();
                const bool laterFree = BlockNumberOf(later) == 0;
                DuplicateType::Comparison comparison = DuplicateType::Comparison::Differ;
                if (laterFree || type.ComparesFilesInBlocks()) {
                    comparison = type.Compare(first, later);
                }
                if (comparison == DuplicateType::Comparison::EndPass) {
                    break;
                }
                if (comparison == DuplicateType::Comparison::Match && laterFree) {
                    JoinBlock(type, first, later, blockOpen);
                    blockOpen = true;
                }
                if (type.ChecksAt() == DuplicateType::Checks::AfterEachLaterFile &&
                    RunEndsAt(type, DuplicateType::Checks::AfterEachLaterFile)) {
                    return;
                }
            }
        }
        if (type.ChecksAt() == DuplicateType::Checks::AfterEachPass &&
            RunEndsAt(type, DuplicateType::Checks::AfterEachPass)) {
            return;
        }
    }
    type.BeforeRunEnds();
    EndDuplicateSearch();
}

// The first match of a pass opens a new block with the pass's first file as its first row.
void TMainForm::JoinBlock(const DuplicateType& type, std::size_t first, std::size_t later,
                          bool blockOpen)
{
    if (!blockOpen) {
        ++BlockCount;
        AddResultRow(first, type.SimilarityText(), QString::number(BlockCount),
                     type.MatchLastWriteDay());
    }
    BlockNumberOf(later) = BlockCount;
    AddResultRow(later, type.SimilarityText(), QString::number(BlockCount),
                 type.MatchLastWriteDay());
}

// "Break" ends the run through the abort of the type's checks, a close request through the
// common end, which then closes the window.
bool TMainForm::RunEndsAt(DuplicateType& type, DuplicateType::Checks checks)
{
    if (SearchAborted || SearchStopped) {
        type.BeforeRunEnds();
    }
    if (SearchAborted) {
        if (checks == DuplicateType::Checks::AfterEachPass) {
            StopSearchProgress();
            Label4->setCaption(AbortedFoundText(ListView1->ListItemCount()) + BlocksText());
            EndDuplicateSearch();
        } else {
            AbortDuplicateSearch();
        }
        return true;
    }
    if (SearchStopped) {
        EndDuplicateSearch();
        return true;
    }
    return false;
}

void TMainForm::EndDuplicateSearch()
{
    ClearSearchDisplay();
    ReportSearchEnd(BlocksText());
    ConcludeSearch();
    BlockNumbers.reset();
}

void TMainForm::AbortDuplicateSearch()
{
    ClearSearchDisplay();
    const int rows = ListView1->ListItemCount();
    if (rows > 0) {
        Label4->setCaption(AbortedFoundText(rows));
        SelectAndPreviewRow(rows - 1);
    } else {
        Label4->setCaption(QStringLiteral("Search aborted! No search results"));
    }
    ConcludeSearch();
    BlockNumbers.reset();
}
