#pragma once

#include "ui_SaveDialogForm.h"

// The image file dialog.
class TSaveDialogForm : public TForm, public Ui::TSaveDialogForm {
    Q_OBJECT

  public:
    explicit TSaveDialogForm(QWidget* parent = nullptr);
};

namespace SaveDialogUnit {

extern TSaveDialogForm* SaveDialogForm;

} // namespace SaveDialogUnit
