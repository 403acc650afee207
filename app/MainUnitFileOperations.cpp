#include "DirectoryDialogUnit.h"
#include "FreeTargetName.h"
#include "MainUnit.h"

#include "application/Application.h"
#include "imaging/ProcessorClipboard.h"
#include "imaging/TImageEnIO.h"
#include "rtl/FileCopy.h"
#include "rtl/FileMove.h"
#include "rtl/PathText.h"
#include "shell/RecycleBin.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_set>

using namespace MainUnit;
using DirectoryDialogUnit::DirectoryPath;

namespace {

bool HasSelectedRows(const TListView& list)
{
    return list.ListItemCount() > 0 && list.SelectedCount() > 0;
}

// Copy, move and delete keep row indices across the pumps and dialogs they run, so they run
// as a search does: no search and no other such command starts under them, and a close
// asked for meanwhile shows the wait window and closes the window once the command is done.
// An error that ends one leaves the status of every command's end.
void RunListCommand(TMainForm& form, const std::function<void()>& body)
{
    form.RunSearch(
        [&form, &body] {
            SearchStopped = false;
            body();
            form.ConcludeSearch();
        },
        [](int) { return QStringLiteral("New search"); });
}

// Copy and move: with a selection and a target folder confirmed in the chooser, the status
// names the folder while the step runs.
void RunTransferCommand(TMainForm& form, const QString& doing, const std::function<void()>& step)
{
    if (!HasSelectedRows(*form.ListView1)) {
        return;
    }
    RunListCommand(form, [&form, &doing, &step] {
        // A node outside the file system gives no folder, and the root must not stand in for it.
        if (!form.ChooseDirectory(LastDirectory) || DirectoryPath.empty()) {
            return;
        }
        form.Label4->setCaption(doing + PathToText(DirectoryPath));
        step();
    });
}

// Why a file copied by a move stayed where it was.
QString SourceStayedReason(const MoveOutcome& outcome)
{
    return outcome.sourceError != 0 ? QString::fromLocal8Bit(std::strerror(outcome.sourceError))
                                    : QStringLiteral("another file took its name meanwhile");
}

// A move that copied files but could not remove them says so: each file would otherwise stay
// with its row, and every later move would add another copy under the next free name.
void ReportCopiedOnly(const QStringList& lines)
{
    if (!lines.isEmpty()) {
        ShowListMessage(QStringLiteral("These file(s) were copied but not removed:"), lines);
    }
}

} // namespace

void TMainForm::CopySelectedFiles(const std::string& folder)
{
    TransferSelectedFiles(folder, false);
}

void TMainForm::MoveSelectedFiles(const std::string& folder)
{
    TransferSelectedFiles(folder, true);
}

void TMainForm::TransferSelectedFiles(const std::string& folder, bool move)
{
    const std::string target = WithTrailingSeparator(folder);
    // Taken once: asking the list row by row costs a pass over the selection's runs per row.
    // The list takes no input while the command runs, so the selection stays as taken.
    const std::vector<int> selected = ListView1->SelectedRows();
    // Two files go by too fast for a bar to be worth showing.
    const bool showProgress = selected.size() >= 3;
    if (showProgress) {
        ShowProgressBar(selected.size());
    }
    QStringList copiedOnly;
    auto nextSelected = selected.begin();
    const int rows = ListView1->ListItemCount();
    for (int row = 0; row < rows; ++row) {
        if (nextSelected != selected.end() && *nextSelected == row) {
            ++nextSelected;
            const std::string source = ListView1->ItemCaption(row);
            FreeTargetNames names(target, source);
            // The window answers between the blocks of a big file too.
            if (!move) {
                CopyFileExclusive(source, target, std::ref(names), ProcessPendingMessages);
            } else if (const MoveOutcome moved = MoveFileExclusive(source, target, std::ref(names),
                                                                   ProcessPendingMessages);
                       moved.kind != MoveOutcome::Moved) {
                // The file still stands where its row says.
                ListView1->WriteRowState(row, false);
                if (moved.kind == MoveOutcome::CopiedOnly) {
                    copiedOnly.append(PathToText(source) + QStringLiteral(" (copied as ") +
                                      PathToText(target + names.LastGiven()) +
                                      QStringLiteral("): ") + SourceStayedReason(moved));
                }
            }
            if (showProgress) {
                ProgressBar1->setValue(ProgressBar1->value() + 1);
            }
        }
        ProcessPendingMessages();
    }
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    ReportCopiedOnly(copiedOnly);
}

void TMainForm::RemoveSelectedRowsKeeping(int Keep)
{
    ListView1->DeleteSelectedRows();
    ListView1->UnselectAllRows();
    ShowRowKept(Keep);
}

void TMainForm::RemoveTrashedRows(const std::vector<std::string>& stayed)
{
    const std::unordered_set<std::string> staying(stayed.begin(), stayed.end());
    std::vector<int> trashed;
    int firstStaying = -1;
    for (const int row : ListView1->SelectedRows()) {
        if (staying.count(ListView1->ItemCaption(row)) == 0) {
            trashed.push_back(row);
        } else if (firstStaying == -1) {
            firstStaying = row - static_cast<int>(trashed.size());
        }
    }
    ListView1->DeleteRows(trashed);
    ShowRowKept(firstStaying);
}

void TMainForm::ShowRowKept(int Keep)
{
    Keep = std::min(Keep, ListView1->ListItemCount() - 1);
    BlankPreview();
    if (ListView1->ListItemCount() > 0) {
        SelectAndPreviewRow(Keep);
    }
    Label4->setCaption(QStringLiteral("New search"));
}

void TMainForm::bt_CopyFileClick()
{
    RunTransferCommand(*this, QStringLiteral("Copy file(s) to "), [this] {
        CopySelectedFiles(DirectoryPath);
        Label4->setCaption(QStringLiteral("New search"));
    });
}

void TMainForm::bt_MoveFileClick()
{
    RunTransferCommand(*this, QStringLiteral("Move file(s) to "), [this] {
        const int Keep = ListView1->ItemIndex();
        MoveSelectedFiles(DirectoryPath);
        RemoveSelectedRowsKeeping(Keep);
    });
}

void TMainForm::bt_DeleteFileClick()
{
    if (!HasSelectedRows(*ListView1)) {
        return;
    }
    RunListCommand(*this, [this] {
        Label4->setCaption(QStringLiteral("Delete file(s)"));
        const int Keep = ListView1->ItemIndex();
        std::vector<std::string> paths;
        for (const int row : ListView1->SelectedRows()) {
            paths.push_back(ListView1->ItemCaption(row));
        }
        std::vector<std::string> stayed;
        if (paths.size() > 1) {
            stayed = DeleteFilesToRecycleBin(paths);
        } else if (!DeleteToRecycleBin(paths.front())) {
            stayed = paths;
        }
        if (stayed.empty()) {
            RemoveSelectedRowsKeeping(Keep);
        } else if (stayed.size() == paths.size()) {
            // Declined, or no file went: every row stays, selected as before.
            ShowRowKept(Keep);
        } else {
            RemoveTrashedRows(stayed);
        }
    });
}

void TMainForm::bt_CopyImageClick()
{
    // The picture of the selected row, also while it is still being read.
    ImageEnView2->ViewIO().FinishLoading();
    if (!ImageEnView2->HasNoImage()) {
        CopyImageToClipboard(ImageEnView2->ViewProc());
    }
}
