#include "FreeTargetName.h"
#include "MainUnit.h"

#include "application/Application.h"
#include "rtl/FileCopy.h"
#include "rtl/FileEntries.h"
#include "rtl/PathText.h"

namespace {

// A move counts only when the copy is complete and the source is gone; otherwise the file
// still stands where its row says, whatever became of the copy.
bool MoveFileTo(const std::string& source, const std::string& target)
{
    return CopyFileExclusive(source, target) && RemoveFile(source);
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
    // Two files go by too fast for a bar to be worth showing.
    const int selected = ListView1->SelectedCount();
    const bool showProgress = selected >= 3;
    if (showProgress) {
        ProgressBar1->setMaximum(selected);
        ProgressBar1->setValue(0);
        ProgressBar1->setVisible(true);
    }
    const int rows = ListView1->ListItemCount();
    for (int row = 0; row < rows; ++row) {
        if (ListView1->RowSelected(row)) {
            const std::string source = ListView1->ItemCaption(row);
            const std::string copy = FreeTargetPath(target, source);
            if (!move) {
                CopyFileExclusive(source, copy);
            } else if (!MoveFileTo(source, copy)) {
                ListView1->WriteRowState(row, false);
            }
            if (showProgress) {
                ProgressBar1->setValue(ProgressBar1->value() + 1);
            }
        }
        ProcessPendingMessages();
    }
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
}
