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

// Why a file was not copied or moved, or why the source of a moved file stayed.
QString FaultReason(const FileFault& fault)
{
    switch (fault.cause) {
    case FileFault::SystemError:
        return QString::fromLocal8Bit(std::strerror(fault.error));
    case FileFault::NotARegularFile:
        return QStringLiteral("it is not a regular file");
    case FileFault::SourceReplaced:
        return QStringLiteral("another file took its name meanwhile");
    case FileFault::SourceChanged:
        return QStringLiteral("it changed while it was copied");
    case FileFault::None:
        break;
    }
    return {};
}

// The files a copy or move did not place, and the files a move copied but could not remove,
// each with its reason, one line a file in list order: told in one message after the command.
// Without it a failed file would pass unnoticed, and a file copied but kept would stay with its
// row, so that every later move added another copy of it under the next free name.
class TransferFailures {
  public:
    void NotPlaced(const std::string& source, const FileFault& fault)
    {
        lines_.append(PathToText(source) + QStringLiteral(": ") + FaultReason(fault));
        ++notPlaced_;
    }
    void CopiedOnly(const std::string& source, const std::string& copy, const FileFault& fault)
    {
        lines_.append(PathToText(source) + QStringLiteral(" (copied as ") + PathToText(copy) +
                      QStringLiteral("): ") + FaultReason(fault));
    }

    void Tell(bool move) const
    {
        if (!lines_.isEmpty()) {
            ShowListMessage(Heading(move), lines_);
        }
    }

  private:
    QString Heading(bool move) const
    {
        if (!move) {
            return QStringLiteral("These file(s) were not copied:");
        }
        if (notPlaced_ == lines_.size()) {
            return QStringLiteral("These file(s) were not moved:");
        }
        return notPlaced_ == 0
                   ? QStringLiteral("These file(s) were copied but not removed:")
                   : QStringLiteral("These file(s) were not moved, or copied but not removed:");
    }

    QStringList lines_;
    qsizetype notPlaced_ = 0;
};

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
    TransferFailures failures;
    auto nextSelected = selected.begin();
    const int rows = ListView1->ListItemCount();
    for (int row = 0; row < rows; ++row) {
        if (nextSelected != selected.end() && *nextSelected == row) {
            ++nextSelected;
            const std::string source = ListView1->ItemCaption(row);
            FreeTargetNames names(target, source);
            // The window answers between the blocks of a big file too.
            if (!move) {
                if (const FileFault fault =
                        CopyFileExclusive(source, target, std::ref(names), ProcessPendingMessages);
                    fault.failed()) {
                    failures.NotPlaced(source, fault);
                }
            } else if (const MoveOutcome moved = MoveFileExclusive(source, target, std::ref(names),
                                                                   ProcessPendingMessages);
                       moved.kind != MoveOutcome::Moved) {
                // The file still stands where its row says.
                ListView1->WriteRowState(row, false);
                if (moved.kind == MoveOutcome::CopiedOnly) {
                    failures.CopiedOnly(source, target + names.LastGiven(), moved.fault);
                } else {
                    failures.NotPlaced(source, moved.fault);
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
    failures.Tell(move);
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
