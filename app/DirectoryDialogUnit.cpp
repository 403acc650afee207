/*
 * Runs the modal folder chooser around the shared DirectoryPath. FormShow refreshes the tree and
 * browses to the nearest existing folder on that path. A tree click replaces the path with the
 * selected folder, and Create Folder appends the edit box's name, creates that folder and browses
 * there. Ok and Cancel end the dialog with their results. Drag moves the window from the tools
 * panel, and each button's enter and exit handlers switch its panel and caption weight through
 * SetHover.
 */
#include "DirectoryDialogUnit.h"

#include "ButtonHover.h"
#include "FormPictures.h"

#include "rtl/FileEntries.h"
#include "rtl/PathText.h"

namespace DirectoryDialogUnit {

TDirectoryDialogForm* DirectoryDialogForm = nullptr;
std::string DirectoryPath;
WindowDrag Drag;

} // namespace DirectoryDialogUnit

using namespace DirectoryDialogUnit;

TDirectoryDialogForm::TDirectoryDialogForm(QWidget* parent) : TForm(parent)
{
    LoadFormPictures();
    setupUi(this);
}

void TDirectoryDialogForm::FormShow()
{
    DirectTree->RefreshTree();
    // Selecting the folder raises no click, so DirectoryPath stays as the caller set it. A
    // folder removed or renamed since leaves the selection to the nearest folder on its path.
    DirectTree->BrowseToPath(NearestPresentFolder(DirectoryPath));
    // The suggested name is reset each time the dialog is shown.
    Edit1->setText(QStringLiteral("My New Folder"));
}

void TDirectoryDialogForm::DirectTreeClick()
{
    DirectoryPath = DirectTree->SelectedPath();
}

void TDirectoryDialogForm::bt_CreateFolderClick()
{
    // An empty path is the tree's top node, which has no folder to create in.
    if (DirectoryPath.empty()) {
        return;
    }
    // The new folder becomes the dialog's folder before it is created, so Ok hands it back.
    DirectoryPath = WithTrailingSeparator(DirectoryPath) + PathFromText(Edit1->text());
    CreateFolderPath(DirectoryPath);
    // The tree is refreshed first so the new folder is in it before it is browsed to.
    DirectTree->RefreshTree();
    DirectTree->BrowseToPath(DirectoryPath);
}

void TDirectoryDialogForm::bt_OkClick()
{
    done(OkResult);
}

void TDirectoryDialogForm::bt_CancelClick()
{
    done(CancelResult);
}

void TDirectoryDialogForm::bt_ExitClick()
{
    // The close button gives the same result as Cancel.
    done(CancelResult);
}

void TDirectoryDialogForm::ToolsPanelMouseDown(int X, int Y)
{
    Drag.MouseDown(X, Y);
}

void TDirectoryDialogForm::ToolsPanelMouseMove(int X, int Y)
{
    Drag.MouseMove(*this, X, Y);
}

void TDirectoryDialogForm::ToolsPanelMouseUp()
{
    Drag.MouseUp();
}

void TDirectoryDialogForm::bt_OkMouseEnter()
{
    SetHover(bt_Ok, OKPanel, true);
}
void TDirectoryDialogForm::bt_OkMouseExit()
{
    SetHover(bt_Ok, OKPanel, false);
}
void TDirectoryDialogForm::bt_CancelMouseEnter()
{
    SetHover(bt_Cancel, CancelPanel, true);
}
void TDirectoryDialogForm::bt_CancelMouseExit()
{
    SetHover(bt_Cancel, CancelPanel, false);
}
void TDirectoryDialogForm::bt_CreateFolderMouseEnter()
{
    SetHover(bt_CreateFolder, CreateFolderPanel, true);
}
void TDirectoryDialogForm::bt_CreateFolderMouseExit()
{
    SetHover(bt_CreateFolder, CreateFolderPanel, false);
}
