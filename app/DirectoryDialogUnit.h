#pragma once

// moc needs only the form class itself; kept from moc, the generated form header cannot be
// read by moc while uic is still writing it in the same build step.
#ifndef Q_MOC_RUN
#include "ui_DirectoryDialogForm.h"
#endif

#include "application/WindowDrag.h"

#include <string>

// The folder chooser: a modal dialog that opens at DirectoryPath and, on "Ok", leaves the
// chosen folder there. It knows nothing of its callers.
class TDirectoryDialogForm : public TForm, public Ui::TDirectoryDialogForm {
    Q_OBJECT

  public:
    // The dialog's modal results: "Ok", "Cancel" (and the close button).
    static constexpr int OkResult = 1;
    static constexpr int CancelResult = 2;

    explicit TDirectoryDialogForm(QWidget* parent = nullptr);

  public slots:
    void FormShow();
    void DirectTreeClick();
    void bt_OkClick();
    void bt_CancelClick();
    void bt_ExitClick();
    void bt_CreateFolderClick();

    void ToolsPanelMouseDown(int X, int Y);
    void ToolsPanelMouseMove(int X, int Y);
    void ToolsPanelMouseUp();

    void bt_OkMouseEnter();
    void bt_OkMouseExit();
    void bt_CancelMouseEnter();
    void bt_CancelMouseExit();
    void bt_CreateFolderMouseEnter();
    void bt_CreateFolderMouseExit();
};

namespace DirectoryDialogUnit {

extern TDirectoryDialogForm* DirectoryDialogForm;

// The dialog's folder, in and out: the caller sets it before showing, a mouse click in the tree
// and "Create Folder" change it while the dialog is open. Empty for the tree's top node.
extern std::string DirectoryPath;

// Window drag by the title panel, this dialog's own.
extern WindowDrag Drag;

} // namespace DirectoryDialogUnit
