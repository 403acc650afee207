// Find duplicate: the search button of that mode walks the chosen folder and groups the
// collected files into numbered blocks of duplicates by name, by day of last change or by size.
// Each block is its first file followed by the later files, still in no block, that match it.
#include "MainUnit.h"

#include "DuplicateNameKey.h"
#include "DuplicateSizeRange.h"
#include "FileProgressDisplay.h"
#include "KeyNumbers.h"
#include "StampsReadAhead.h"

#include "application/Application.h"
#include "rtl/FileTimes.h"
#include "rtl/InSteps.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace MainUnit {

std::unique_ptr<std::vector<int>> BlockNumbers;
int BlockCount = 0;

} // namespace MainUnit

using namespace MainUnit;

namespace {

// The items of "Select type of search:".
enum DuplicateSearchType { ByName = 0, ByDate = 1, BySize = 2, ByImages = 3 };

QString BlocksText()
{
    return QStringLiteral(", in ") + QString::number(BlockCount) + QStringLiteral(" block(s)");
}

// The three types that compare what the walk and the file system tell of a file. Their pass
// progress counts the first files before this one.
class FileDuplicateType : public DuplicateType {
  public:
    explicit FileDuplicateType(TMainForm& form)
        : form_(form), progress_(form.ProgressBar1, form.Label8)
    {
    }

    void ShowPassProgress(std::size_t first) override { progress_.Show(first); }
    QString SimilarityText() const override { return QStringLiteral("-"); }

  protected:
    TMainForm& form_;

  private:
    FileProgressDisplay progress_;
};

// A file is listed exactly when another file shares its name key, so the walk reads names only:
// each file's key is numbered as it is collected, and the size and last write are read for the
// files whose key has come before, the first file of the key included once a second comes,
// ahead on the pool while the walk lists on; all of them are in before the grouping begins.
class NameDuplicates : public FileDuplicateType {
  public:
    // The busy state keeps the options unchanged for the whole run.
    explicit NameDuplicates(TMainForm& form)
        : FileDuplicateType(form), caseSensitive_(form.cb_CaseSensitiveDuplicate->Checked()),
          withExtension_(form.cb_WithExtension->Checked()),
          numbering_(std::make_unique<Numbering>()),
          stamps_([&form](std::size_t file, const std::optional<FileStamp>& stamp) {
              form.StoreSizeAndLastWrite(file, stamp);
          })
    {
    }

    void Collected(std::size_t file)
    {
        // The name alone is the key's whole source; it is far shorter than the path.
        const std::uint32_t key = numbering_->keys.NumberOf(DuplicateNameKey(
            std::string(FoundPaths->NameOf(file)), caseSensitive_, withExtension_));
        fileKeys_.push_back(key);
        std::deque<std::size_t>& firstOfKey = numbering_->firstOfKey;
        if (key == firstOfKey.size()) {
            firstOfKey.push_back(file);
            return;
        }
        if (const std::size_t first = std::exchange(firstOfKey[key], Read); first != Read) {
            stamps_.Read(first, (*FoundPaths)[first]);
        }
        stamps_.Read(file, (*FoundPaths)[file]);
    }

    bool Group(DuplicateRun& run, DuplicateBlocks blocks) override
    {
        stamps_.Finish();
        numbering_.reset();
        return GroupByEqualKeys(
            FoundPaths->size(), [&](std::size_t file) { return fileKeys_[file]; }, run, blocks);
    }

  private:
    // In place of the first file of a key whose size and last write have been read.
    static constexpr std::size_t Read = SIZE_MAX;

    const bool caseSensitive_;
    const bool withExtension_;
    // What only the walk needs, let go before the grouping, whose lists and rows then take
    // memory the walk has touched already: a fresh page costs far more than its use.
    struct Numbering {
        KeyNumbers<std::string> keys{ServeWindowWhileWaiting};
        // Grown a block at a time as the walk collects, never copied whole while it goes on.
        std::deque<std::size_t> firstOfKey;
    };
    std::unique_ptr<Numbering> numbering_;
    std::deque<std::uint32_t> fileKeys_;
    StampsReadAhead stamps_;
};

class DateDuplicates : public FileDuplicateType {
  public:
    using FileDuplicateType::FileDuplicateType;

    // Each file's day is read from the file system once, when the grouping first meets the
    // file; a file that has gone since the walk has none and ends every pass that meets it.
    // Files match on the day's text, as the user reads it.
    bool Group(DuplicateRun& run, DuplicateBlocks blocks) override
    {
        AssignInSteps(days_, FoundPaths->size(), std::optional<QDate>(), [&run] { run.Serve(); });
        return GroupByEqualKeys(
            FoundPaths->size(),
            [&](std::size_t file) -> std::optional<std::uint32_t> {
                days_[file] = FileLastWriteDay((*FoundPaths)[file]);
                if (!days_[file]) {
                    return std::nullopt;
                }
                return texts_.NumberOf(ShortDateText(*days_[file]));
            },
            run, blocks);
    }
    // Both rows of a match show the day compared, the same text for the two files.
    std::optional<QDate> RowDay(std::size_t file) const override { return days_[file]; }

  private:
    std::vector<std::optional<QDate>> days_;
    KeyNumbers<QString> texts_;
};

class SizeDuplicates : public FileDuplicateType {
  public:
    using FileDuplicateType::FileDuplicateType;

    bool Group(DuplicateRun& run, DuplicateBlocks blocks) override
    {
        return GroupBySizeRange(*FoundSizes, run, blocks);
    }
};

// The grouping's run in the main window: pumps, rows, and the checks of the two flags.
class WindowDuplicateRun : public DuplicateRun {
  public:
    WindowDuplicateRun(TMainForm& form, DuplicateType& type) : form_(form), type_(type) {}

    void PassBegins(std::size_t first) override { type_.ShowPassProgress(first); }
    // A comparison may take far less than a pump, so the run pumps by time, each pump where
    // the straightforward run pumps.
    void Pump(std::size_t, std::size_t) override
    {
        if (PumpDue()) {
            ProcessPendingMessages();
        }
    }
    void Serve() override { ServeWindowWhileWaiting(); }
    bool StopAsked() const override { return SearchAborted || SearchStopped; }
    bool PumpsByTime() const override { return !PumpsWatched(); }
    // The first match of a pass opens a new block with the pass's first file as its first row.
    void Join(std::size_t first, std::size_t later, int block, bool opensBlock) override
    {
        const QString blockText = QString::number(block);
        if (opensBlock) {
            form_.AddResultRow(first, type_.SimilarityText(), blockText, type_.RowDay(first));
        }
        form_.AddResultRow(later, type_.SimilarityText(), blockText, type_.RowDay(later));
    }
    // "Break" ends the run through the abort of the type's checks, a close request through the
    // common end, which then closes the window.
    bool EndsAtCheck(DuplicateChecks checks) override
    {
        if (SearchAborted || SearchStopped) {
            type_.BeforeRunEnds();
        }
        if (SearchAborted) {
            if (checks == DuplicateChecks::AfterEachPass) {
                form_.StopSearchProgress();
                form_.Label4->setCaption(AbortedFoundText(form_.ListView1->ListItemCount()) +
                                         BlocksText());
                form_.EndDuplicateSearch();
            } else {
                form_.AbortDuplicateSearch();
            }
            return true;
        }
        if (SearchStopped) {
            form_.EndDuplicateSearch();
            return true;
        }
        return false;
    }

  private:
    TMainForm& form_;
    DuplicateType& type_;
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
        PrepareDuplicateType(folder, QStringLiteral("Search by name..."),
                             [&type](std::size_t file) { type.Collected(file); });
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

void TMainForm::PrepareDuplicateType(const std::string& folder, const QString& searchText,
                                     const NamesOnlyWalk& namesOnly)
{
    const std::size_t n = WalkChosenFolder(folder, searchText, namesOnly);
    AssignInSteps(*BlockNumbers, n, 0, ServeWindowWhileWaiting);
    ShowProgressBar(n);
}

void TMainForm::GroupDuplicates(DuplicateType& type)
{
    WindowDuplicateRun run(*this, type);
    if (!type.Group(run, {*BlockNumbers, BlockCount})) {
        type.BeforeRunEnds();
        EndDuplicateSearch();
    }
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
