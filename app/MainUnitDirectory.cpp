/*
 * Lets the user pick the search folder in the directory dialog and reads it back from the edit
 * box. The dialog's path passes through a shared global, which is set before the dialog shows and
 * read back only on OK.
 */
#include "MainUnit.h"

#include "DirectoryDialogUnit.h"

#include "application/Application.h"
#include "rtl/PathText.h"

namespace MainUnit {

std::string LastDirectory;
std::string SearchFolder;

} // namespace MainUnit

using namespace MainUnit;

bool TMainForm::ChooseDirectory(std::string& Path)
{
    DirectoryDialogUnit::DirectoryPath = Path;
    if (ShowFormModal(DirectoryDialogUnit::DirectoryDialogForm) != TDirectoryDialogForm::OkResult) {
        return false;
    }
    Path = DirectoryDialogUnit::DirectoryPath;
    return true;
}

void TMainForm::bt_DirectoryClick()
{
    if (!ChooseDirectory(LastDirectory)) {
        return;
    }
    ResetToNewSearch();
    SearchFolder = DirectoryDialogUnit::DirectoryPath;
    DirectoryEdit->setCaption(PathToText(SearchFolder));
}

std::string TMainForm::FolderInDirectoryEdit() const
{
    const QString shown = DirectoryEdit->Caption();
    // An unedited caption returns the stored path itself, not one rebuilt from its text.
    return shown == PathToText(SearchFolder) ? SearchFolder : PathFromText(shown);
}
