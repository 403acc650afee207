#include "MainUnit.h"

#include "DirectoryDialogUnit.h"

#include "application/Application.h"
#include "rtl/PathText.h"

namespace MainUnit {

std::string LastDirectory;

} // namespace MainUnit

using namespace MainUnit;

namespace {

constexpr int OkResult = 1;

} // namespace

bool TMainForm::ChooseDirectory(std::string& Path)
{
    DirectoryDialogUnit::DirectoryPath = Path;
    if (ShowFormModal(DirectoryDialogUnit::DirectoryDialogForm) != OkResult) {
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
    DirectoryEdit->setCaption(PathToText(DirectoryDialogUnit::DirectoryPath));
}
