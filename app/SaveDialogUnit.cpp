/*
 * Defines the dialog's shared globals and the open part's handlers: construction, showing,
 * closing, the Open and Cancel buttons, dragging by the title panel and button hover. FormShow
 * refreshes the tree and then the list through RefreshFolderList, which sets CurrentImagePath. A
 * list click extends that path with the entry's name. Open copies it into OpenedImagePath, which
 * is kept after the dialog ends with OpenResult.
 */
#include "SaveDialogUnit.h"

#include "ButtonHover.h"
#include "FormPictures.h"

namespace SaveDialogUnit {

TSaveDialogForm* SaveDialogForm = nullptr;
std::string CurrentImagePath;
std::string OpenedImagePath;
std::string NewFolderPath;
std::int32_t ImageFileCount = 0;
WindowDrag Drag;

} // namespace SaveDialogUnit

using namespace SaveDialogUnit;

TSaveDialogForm::TSaveDialogForm(QWidget* parent) : TForm(parent)
{
    LoadFormPictures();
    setupUi(this);
}

void TSaveDialogForm::FormCreate()
{
    FileImage->ResetImage();
    FileImage->RefreshView();
}

void TSaveDialogForm::FormShow()
{
    // Folders made or removed since the last showing, here, in the folder chooser or outside
    // the program, show; a selected folder that is gone hands the selection to the nearest
    // folder on its path.
    ExplorerTree1->RefreshTree();
    Edit1->setText(QStringLiteral("My New Folder"));
    FileImage->FillWithBackground();
    FileImage->RefreshView();
    // Row 0: each showing starts on the first entry of the selected folder.
    RefreshFolderList(0);
}

void TSaveDialogForm::FormCloseQuery(bool& CanClose)
{
    // Both previews are blanked on every close, and closing is never refused.
    FileImage->FillWithBackground();
    SavingImage->FillWithBackground();
    CanClose = true;
}

void TSaveDialogForm::bt_OpenImageClick()
{
    // With an empty list, CurrentImagePath names only the folder, so Open does nothing.
    if (ListBox1->Count() == 0 || listing_) {
        return;
    }
    OpenedImagePath = CurrentImagePath;
    done(OpenResult);
}

void TSaveDialogForm::bt_CancelOpenClick()
{
    done(CancelResult);
}

void TSaveDialogForm::bt_ExitClick()
{
    // Gives the same result as the other Cancel button.
    done(CancelResult);
}

void TSaveDialogForm::DrawPanelMouseDown(int X, int Y)
{
    Drag.MouseDown(X, Y);
}

void TSaveDialogForm::DrawPanelMouseMove(int X, int Y)
{
    Drag.MouseMove(*this, X, Y);
}

void TSaveDialogForm::DrawPanelMouseUp(int, int)
{
    Drag.MouseUp();
}

void TSaveDialogForm::bt_CancelOpenMouseEnter()
{
    SetHover(bt_CancelOpen, OpenCancelPanel, true);
}

void TSaveDialogForm::bt_CancelOpenMouseExit()
{
    SetHover(bt_CancelOpen, OpenCancelPanel, false);
}

void TSaveDialogForm::bt_OpenImageMouseEnter()
{
    SetHover(bt_OpenImage, OpenOpenPanel, true);
}

void TSaveDialogForm::bt_OpenImageMouseExit()
{
    SetHover(bt_OpenImage, OpenOpenPanel, false);
}
