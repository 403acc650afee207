#pragma once

#include "ui_DirectoryDialogForm.h"

// The folder chooser.
class TDirectoryDialogForm : public TForm, public Ui::TDirectoryDialogForm {
    Q_OBJECT

  public:
    explicit TDirectoryDialogForm(QWidget* parent = nullptr);
};

namespace DirectoryDialogUnit {

extern TDirectoryDialogForm* DirectoryDialogForm;

} // namespace DirectoryDialogUnit
