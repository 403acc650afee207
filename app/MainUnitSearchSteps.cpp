// Steps that every search of the main window shares: its start in the chosen folder, the walk
// with its labels, and the clearing of the progress display and the report at its end.
#include "MainUnit.h"

#include "application/Application.h"
#include "controls/RepaintNow.h"
#include "rtl/PathText.h"

#include <algorithm>
#include <climits>

using namespace MainUnit;

QString MainUnit::AbortedFoundText(int rows)
{
    return QStringLiteral("Search aborted! Found ") + QString::number(rows) +
           QStringLiteral(" file(s)");
}

QString MainUnit::StoppedByErrorText(int rows)
{
    const QString stopped = QStringLiteral("Search stopped by an error! ");
    return rows > 0 ? stopped + QStringLiteral("Found ") + QString::number(rows) +
                          QStringLiteral(" file(s)")
                    : stopped + QStringLiteral("No search results");
}

std::string TMainForm::BeginSearchInChosenFolder(const QString& noFolderMessage)
{
    ListView1->Clear();
    const std::string folderText = FolderInDirectoryEdit();
    FoundPaths->clear();
    if (folderText.empty()) {
        ShowMessageBox(noFolderMessage);
        return {};
    }
    StartSearch();
    BlankPreview();
    return WithTrailingSeparator(folderText);
}

void TMainForm::RefuseSearch(const QString& message)
{
    ShowMessageBox(message);
    SetIdleState();
    SearchStopped = true;
}

std::size_t TMainForm::CollectFromChosenFolder(const std::string& folder,
                                               const NamesOnlyWalk& namesOnly)
{
    FoundSizes->clear();
    FoundLastWrites->clear();
    // Drawn at once: nothing is painted until the walk's first pump.
    ShowStatusNow(QStringLiteral("Data preparation..."));
    ScanDirectory(folder, namesOnly);
    return FoundPaths->size();
}

std::size_t TMainForm::WalkChosenFolder(const std::string& folder, const QString& searchText,
                                        const NamesOnlyWalk& namesOnly)
{
    const std::size_t n = CollectFromChosenFolder(folder, namesOnly);
    Label1->setText(QStringLiteral("Find in ") + QString::number(n) + QStringLiteral(" file(s)"));
    if (!SearchAborted) {
        Label4->setCaption(searchText);
    }
    RepaintNow(Label4);
    return n;
}

void TMainForm::ShowStatusNow(const QString& status)
{
    Label4->setCaption(status);
    RepaintNow(Label4);
}

void TMainForm::ShowProgressBar(std::size_t n)
{
    ProgressBar1->setMaximum(static_cast<int>(std::min<std::size_t>(n, INT_MAX)));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
}

void TMainForm::StopSearchProgress()
{
    // Nothing that shows the search's progress, the compared file's path included, updates
    // the display any more, so nothing refills what is emptied here.
    SetDisplayUpdate({});
    ProgressBar1->setVisible(false);
    Label6->clear();
    Label8->clear();
    SetIdleState();
}

void TMainForm::ClearSearchDisplay()
{
    StopSearchProgress();
    Label1->clear();
    Label7->setVisible(false);
    BlankPreview();
}

void TMainForm::ReportSearchEnd(const QString& foundDetail)
{
    const int rows = ListView1->ListItemCount();
    if (rows > 0) {
        if (!SearchAborted) {
            Label4->setCaption(QStringLiteral("Search is over, found ") + QString::number(rows) +
                               QStringLiteral(" file(s)") + foundDetail);
        }
        SelectAndPreviewRow(rows - 1);
    } else if (!SearchAborted) {
        Label4->setCaption(QStringLiteral("No search results"));
    }
}
