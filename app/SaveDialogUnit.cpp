#include "SaveDialogUnit.h"

#include "FormPictures.h"

#include <QFont>

namespace SaveDialogUnit {

TSaveDialogForm* SaveDialogForm = nullptr;
std::string CurrentImagePath;
std::string OpenedImagePath;
std::string NewFolderPath;
std::int32_t ImageFileCount = 0;
WindowDrag Drag;

} // namespace SaveDialogUnit

using namespace SaveDialogUnit;

namespace {

// Modal results of the open part.
constexpr int CancelResult = 2;
constexpr int OpenResult = 6;

void SetCaptionBold(TLMDSpeedButton* button, bool bold)
{
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
}

} // namespace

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
    Edit1->setText(QStringLiteral("My New Folder"));
    FileImage->FillWithBackground();
    FileImage->RefreshView();
    RefreshFolderList(0);
}

void TSaveDialogForm::FormCloseQuery(bool& CanClose)
{
    FileImage->FillWithBackground();
    SavingImage->FillWithBackground();
    CanClose = true;
}

void TSaveDialogForm::bt_OpenImageClick()
{
    if (ListBox1->Count() == 0) {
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
    OpenCancelPanel->setTransparent(false);
    SetCaptionBold(bt_CancelOpen, true);
}

void TSaveDialogForm::bt_CancelOpenMouseExit()
{
    OpenCancelPanel->setTransparent(true);
    SetCaptionBold(bt_CancelOpen, false);
}

void TSaveDialogForm::bt_OpenImageMouseEnter()
{
    OpenOpenPanel->setTransparent(false);
    SetCaptionBold(bt_OpenImage, true);
}

void TSaveDialogForm::bt_OpenImageMouseExit()
{
    OpenOpenPanel->setTransparent(true);
    SetCaptionBold(bt_OpenImage, false);
}
