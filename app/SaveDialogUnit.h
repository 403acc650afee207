#pragma once

// moc needs only the form class itself; kept from moc, the generated form header cannot be
// read by moc while uic is still writing it in the same build step.
#ifndef Q_MOC_RUN
#include "ui_SaveDialogForm.h"
#endif

#include "application/WindowDrag.h"

#include <QString>

#include <cstdint>
#include <string>

struct TCanvas;

// The image file dialog: a folder tree, the ".bmp" entries of the selected folder and a
// preview of the selected one. It also makes a folder under the selected one and sends the
// selected file to the trash. Below its open part lies a save part, which its only caller
// cuts off by making the window 352 high.
class TSaveDialogForm : public TForm, public Ui::TSaveDialogForm {
    Q_OBJECT

  public:
    // The dialog's modal results: "Save", "Cancel" (and every other close), "Open".
    static constexpr int SaveResult = 1;
    static constexpr int CancelResult = 2;
    static constexpr int OpenResult = 6;

    explicit TSaveDialogForm(QWidget* parent = nullptr);

    // Puts the name of every ".bmp" entry of the folder (a path ending in a separator) into
    // the list, hidden entries left out, and counts them in ImageFileCount.
    void ListImageFiles(const std::string& folder, TListBox& items);

  public slots:
    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool& CanClose);

    void ExplorerTree1Change();
    void ListBox1Click();
    void ListBox1DrawItem(int Index, TCanvas& Canvas, const QRect& Rect, bool Selected);

    void bt_OpenImageClick();
    void bt_CancelOpenClick();
    void bt_ExitClick();
    void bt_DeleteFileClick();
    void bt_CreateFolderClick();

    void DrawPanelMouseDown(int X, int Y);
    void DrawPanelMouseMove(int X, int Y);
    void DrawPanelMouseUp(int X, int Y);

    void bt_CancelOpenMouseEnter();
    void bt_CancelOpenMouseExit();
    void bt_OpenImageMouseEnter();
    void bt_OpenImageMouseExit();
    void bt_CancelSaveMouseEnter();
    void bt_CancelSaveMouseExit();
    void bt_SaveImageMouseEnter();
    void bt_SaveImageMouseExit();

    void ComboBox1Click();
    void Edit2KeyPress(QChar& Key);
    void ComboBox2Change();
    void tb_JPEGChange();
    void tb_PNGChange();
    void bt_CancelSaveClick();
    void bt_SaveImageClick();

  private:
    // The steps of a folder refresh after its caller has blanked the preview: the labels and
    // the list emptied, the selected folder listed, and the given row (or the last one, when
    // the list got shorter) selected and previewed.
    void RefreshFolderList(int row);

    // True while a folder refresh lets pending events through with the list filled again but
    // no row selected yet: CurrentImagePath then names the folder itself, so "Delete File" and
    // "Open" clicked meanwhile do nothing rather than act on the folder.
    bool listing_ = false;
};

namespace SaveDialogUnit {

extern TSaveDialogForm* SaveDialogForm;

// After a folder refresh the selected folder's path with a separator at its end; after a
// selection in the list that folder path followed by the selected entry's name.
extern std::string CurrentImagePath;
// The dialog's result, written only by "Open"; it keeps the last opened path across showings.
extern std::string OpenedImagePath;
// The folder last asked for with "Create New Folder".
extern std::string NewFolderPath;
// How many entries the last listing put into the list.
extern std::int32_t ImageFileCount;
// Window drag by the title panel: this window's own state.
extern WindowDrag Drag;
// The characters the save part's file-name box accepts.
extern const QString FolderNameChars;

} // namespace SaveDialogUnit
