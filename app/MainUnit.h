#pragma once

// moc needs only the form class itself; kept from moc, the generated form header cannot be
// read by moc while uic is still writing it in the same build step.
#ifndef Q_MOC_RUN
#include "ui_MainForm.h"
#endif

#include "ColorBGR.h"
#include "DuplicateType.h"
#include "IEBitmap.h"
#include "PathList.h"

#include "application/WindowDrag.h"
#include "rtl/FileStamp.h"

#include <QDate>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MainUnit {
// The status of a search that an error ended, with the number of rows it had found.
QString StoppedByErrorText(int rows);

// A walk for a search that tests names only and lists few of its files: no file's size or last
// write is read as it is listed (its size stays 0, its last write none), and the search is
// handed each file as it is collected, to read them for the files it may list.
using NamesOnlyWalk = std::function<void(std::size_t file)>;
} // namespace MainUnit

// The main window: folder choice, the two search modes, the result list with its preview and
// the file commands. Its state lives in the namespace MainUnit below, not in the class.
class TMainForm : public TForm, public Ui::TMainForm {
    Q_OBJECT

  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Busy: everything that could start another search or change the lists is disabled and
    // the "Break" buttons take input. Idle reverses exactly that.
    void SetBusyState();
    void SetIdleState();

    // Runs the body of a search or file command. It is refused while another one is on the
    // stack (ProcessPendingMessages can dispatch clicks into a running search). An error
    // escaping it ends it there: the progress display is emptied, the window idle with the flags
    // re-armed, the rows found so far stay and the status reads what errorStatus makes of their
    // number; then the error is shown in a message box.
    void
    RunSearch(const std::function<void()>& body,
              const std::function<QString(int rows)>& errorStatus = MainUnit::StoppedByErrorText);
    // The start of every search: busy state, then both flags cleared.
    void StartSearch();
    // The last steps of every search's end: closes the window when a close was requested
    // meanwhile, then re-arms the flags for the next search.
    void ConcludeSearch();

    // Empties the result list, the preview and FoundPaths and reads "New search".
    void ResetToNewSearch();
    void BlankPreview();

    // Shows the folder chooser at Path. On "Ok" the chosen folder goes into Path and the result
    // is true; otherwise Path stays as it was.
    bool ChooseDirectory(std::string& Path);

    // Image matching, shared by the two image searches. One thumbnail per FoundPaths entry,
    // in list order; false as soon as "Break" or a close request is seen after a file or while
    // waiting for one.
    bool PrepareThumbnails();
    // The view's picture becomes a 24-bit copy of thumbnail k.
    void LoadThumbnailIntoView(TImageEnView* view, int k);
    // Equalizes the view's picture in place and measures its mean colour and brightness into
    // the two globals given; returns the brightness.
    std::int32_t EqualizeAndMeasure(TImageEnView* view, TColorBGR& meanColor,
                                    std::int32_t& brightness);
    // Steps the candidate's brightness until it has crossed the reference's.
    void MatchBrightness(bool redisplay);
    // LastSimilarity := the similarity of the reference with the candidate.
    void CompareViews();
    // Thumbnail k as LoadThumbnailIntoView puts it into a view; what the searches' matching
    // engine compares.
    TIEBitmap ThumbnailPicture(std::size_t k) const;

    // Copy the file of every selected row into the folder, each under a name still free
    // there. A move then removes each source whose copy succeeded and unselects the row of
    // every file that did not move, so that removing the selected rows leaves exactly those.
    void CopySelectedFiles(const std::string& folder);
    void MoveSelectedFiles(const std::string& folder);

    // Walks the folder tree depth first, entries in name order, and appends every ".bmp" file
    // to FoundPaths, FoundSizes and FoundLastWrites, reading names only when namesOnly is given.
    // Pumps while a folder is listed and after every entry, then stops on "Break" (with the
    // walk-abort steps) or on a close request. Each folder is entered once, by whichever path
    // reaches it first, also through links, but never through the links inside /proc.
    void ScanDirectory(const std::string& folder, const MainUnit::NamesOnlyWalk& namesOnly = {});
    // The size and last write of collected file k as read, for a walk that read names only; a
    // file that could not be examined has size 0 and no last write.
    void StoreSizeAndLastWrite(std::size_t k, const std::optional<FileStamp>& stamp);
    // The window after a walk stopped by "Break": idle, "Search aborted!", preview blank.
    void WalkAbortSteps();

    // Appends the row of FoundPaths entry i. Its date is the day of the last write that the
    // search hands in, else the one the walk read; a link that led nowhere gets an empty date.
    void AddResultRow(std::size_t i, const QString& similarity, const QString& block,
                      const std::optional<QDate>& lastWriteDay = std::nullopt);
    // Selects row k, keeping the rows selected before, and previews the first selected row.
    void SelectAndPreviewRow(int k);

    // The start of every search: the result list and FoundPaths emptied; without a chosen
    // folder the message and nothing else (the result is then empty), else the busy state
    // with both flags cleared, the preview blank, and the folder with its trailing separator.
    std::string BeginSearchInChosenFolder(const QString& noFolderMessage);
    // A search whose own input is unusable, after the start: the message, then the window
    // idle with no search running.
    void RefuseSearch(const QString& message);
    // The folder DirectoryEdit shows, as the file system's bytes: the chosen folder's own
    // bytes while the edit shows that folder, else the bytes of the shown text.
    std::string FolderInDirectoryEdit() const;
    // The walk of the chosen folder under "Data preparation..."; returns the number of collected
    // files.
    std::size_t CollectFromChosenFolder(const std::string& folder,
                                        const MainUnit::NamesOnlyWalk& namesOnly = {});
    // The same walk, then the number of collected files and, unless "Break" stopped the walk,
    // the search's own text.
    std::size_t WalkChosenFolder(const std::string& folder, const QString& searchText,
                                 const MainUnit::NamesOnlyWalk& namesOnly = {});
    // The status drawn at once, for work that pumps no messages before its next text.
    void ShowStatusNow(const QString& status);
    // The progress bar shown at 0 of n.
    void ShowProgressBar(std::size_t n);
    // Every end of a search after its walk: the progress bar hidden, the counters emptied and
    // the window idle; the end steps also empty the file count and hide "Comparison with:".
    void StopSearchProgress();
    void ClearSearchDisplay();
    // The end report: unless "Break" has written its own, "Search is over, found" with the rows
    // and the detail, or "No search results"; the last row selected and previewed.
    void ReportSearchEnd(const QString& foundDetail);

    // Find duplicate: the greedy grouping of every type, and the two ends of a run.
    // GroupDuplicates runs the type's passes and ends the run, through AbortDuplicateSearch when
    // a check after a later file sees "Break", else through EndDuplicateSearch.
    void GroupDuplicates(DuplicateType& type);
    void EndDuplicateSearch();
    void AbortDuplicateSearch();

    // The common start, "Break" reaction and end of the find-in-files searches.
    void StartFindSearch();
    void AbortFindSearch();
    void FinishFindSearch();

  public slots:
    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool& CanClose);
    void FormClose();

    void bt_ExitClick();
    void bt_MinimizeClick();
    void bt_AboutClick();
    void bt_BreakClick();
    void bt_BreakDuplicateClick();

    void bt_FindInFilesClick();
    void bt_FindDuplicateClick();
    void rg_FindFilesChange(int ButtonIndex);
    void rg_SearchDuplicateChange(int ButtonIndex);
    void rg_FindImagesChange(int ButtonIndex);
    void cb_ExtensionsSelect();

    void ToolsPanelMouseDown(int X, int Y);
    void ToolsPanelMouseMove(int X, int Y);
    void ToolsPanelMouseUp();

    void bt_FindMouseEnter();
    void bt_FindMouseExit();
    void bt_SearchDuplicateMouseEnter();
    void bt_SearchDuplicateMouseExit();
    void bt_DirectoryMouseEnter();
    void bt_DirectoryMouseExit();
    void bt_OpenImageMouseEnter();
    void bt_OpenImageMouseExit();
    void bt_CopyFileMouseEnter();
    void bt_CopyFileMouseExit();
    void bt_MoveFileMouseEnter();
    void bt_MoveFileMouseExit();
    void bt_DeleteFileMouseEnter();
    void bt_DeleteFileMouseExit();
    void bt_CopyImageMouseEnter();
    void bt_CopyImageMouseExit();

    // Filled by the searches, the folder choice and the file commands.
    void bt_DirectoryClick();
    void bt_OpenImageClick();
    void bt_FindClick();
    void bt_SearchDuplicateClick();
    void ListView1SelectItem(int Item, bool Selected);
    void bt_CopyFileClick();
    void bt_MoveFileClick();
    void bt_DeleteFileClick();
    void bt_CopyImageClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SearchDuplicates();
    void PrepareDuplicateType(const std::string& folder, const QString& searchText,
                              const MainUnit::NamesOnlyWalk& namesOnly = {});
    void SearchDuplicateImages(const std::string& folder);

    void TransferSelectedFiles(const std::string& folder, bool move);
    // The end of a move or delete: RemoveSelectedRowsKeeping takes the selected rows out of
    // the list first. Then the row at Keep, or the last row when fewer remain, is selected
    // besides the rows still selected, the first selected row previewed, "New search" shown.
    void RemoveSelectedRowsKeeping(int Keep);
    void ShowRowKept(int Keep);
    // The end of a delete in which only some files went to the trash: their rows leave the
    // list, the rows of the files that stayed stay selected, and the first of them is kept.
    void RemoveTrashedRows(const std::vector<std::string>& stayed);

    // The controls that the busy state disables, and that take no input while a search is on
    // the stack.
    std::vector<QWidget*> SwitchedByBusyState() const;
    bool InsideSwitchedControl(QObject* watched) const;
    void ApplySearchState(bool busy);
    void CloseAtSearchEnd();

    void PreviewFirstSelectedRow();
    // After the rows of a change of the selection have been reported: the preview, when one of
    // them asked for it.
    void PreviewSelectionReported();

    // The find-in-files types, each from its own preparation to its end.
    void FindByName(const std::string& folder);
    void FindByExtension(const std::string& folder);
    void FindByDate(const std::string& folder);
    void FindBySize(const std::string& folder);
    void FindBySampleImage(const std::string& folder);
    // The candidate view and the globals of the comparisons as the steps on the views leave
    // them after the candidate's comparison with the sample search's prepared reference.
    void CompareInViews(std::size_t candidate, bool similar);
    // The loop over the collected files: a row for every file that passes, then the end. A test
    // that reads the file's day hands it to the row in dayRead.
    using FileTest = std::function<bool(std::size_t i, std::optional<QDate>& dayRead)>;
    void TestEveryFile(bool showCounter, const FileTest& passes);
    // The loop of a find in files over the collected files, in list order: a pump, the file's
    // step, then "Break" (AbortFindSearch) or a close request end it; after the last file, or
    // on a close request, FinishFindSearch. The step shows its progress.
    void ForEachCollectedFile(const std::function<void(std::size_t)>& step);
};

namespace MainUnit {

extern TMainForm* MainForm;

// True while no search runs; a close request during a search sets it to stop the search.
extern bool SearchStopped;
// Set by the "Break" buttons; cleared at the start and end of every search.
extern bool SearchAborted;
// True while a search handler is on the stack, also after its walk's abort has made the
// window look idle again.
extern bool SearchOnStack;

// The work lists of the last walk: full paths and, at the same index, sizes in bytes.
// They exist from the first showing of the main window until it closes. The paths and the
// last writes lie where growing never moves them: a walk of hundreds of thousands of files
// would otherwise copy each whole list into fresh memory as it grows, one step far longer
// than a pump.
extern std::unique_ptr<PathList> FoundPaths;
extern std::unique_ptr<std::vector<std::int64_t>> FoundSizes;
// At the same index, the file's last write (seconds since 1970) as the walk read it with its
// size, so a row needs no second look-up; nothing for a link that led nowhere.
extern std::unique_ptr<std::deque<std::optional<std::int64_t>>> FoundLastWrites;

// The folder last confirmed in the folder chooser, as the search folder or as a copy or move
// target; the chooser opens there next time.
extern std::string LastDirectory;
// The folder last chosen for the searches, its own bytes. DirectoryEdit shows it as text, which
// cannot carry a name that is not valid UTF-8; a copy or move target does not change it.
extern std::string SearchFolder;
// Find duplicate: for each collected file, 0 while it is in no block, else the number of the
// block it joined. It exists only while a run of the duplicate search lasts.
extern std::unique_ptr<std::vector<int>> BlockNumbers;
// The blocks made so far in the current or last run; blocks are numbered from 1.
extern int BlockCount;

// Window drag by the title panel: active from a mouse-down on it to the next mouse-up.
extern WindowDrag Drag;

// Image matching: the score a match needs at each strength, the percentage by which the
// candidate's brightness moves per step (BrightnessStep, with the matching engine), and what
// the last comparison left.
constexpr std::int64_t IdenticalThreshold = 9990;
constexpr std::int64_t SimilarThreshold = 9099;
extern double LastSimilarity;
extern TColorBGR ReferenceMeanColor;
extern std::int32_t ReferenceBrightness;
extern TColorBGR CandidateMeanColor;
extern std::int32_t CandidateBrightness;

// Round(similarity x 10000) and Round(similarity x 100), an exact half to the even neighbour.
std::int64_t SimilarityScore(double similarity);
std::int64_t SimilarityPercent(double similarity);

// The status of a search stopped by "Break" after it had found that many rows.
QString AbortedFoundText(int rows);

// Set at the start of the date and size searches: the picked day, the size in megabytes, and
// the size bounds in bytes before rounding.
extern QDate SearchDate;
extern double SearchSizeMB;
extern double MinSizeBytes;
extern double MaxSizeBytes;

} // namespace MainUnit
