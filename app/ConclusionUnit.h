#pragma once

#include "ui_ConclusionForm.h"

// The wait window, shown on top while a search stopped by a close request winds down.
class TConclusionForm : public TForm, public Ui::TConclusionForm {
    Q_OBJECT

  public:
    explicit TConclusionForm(QWidget* parent = nullptr);
};

namespace ConclusionUnit {

extern TConclusionForm* ConclusionForm;

} // namespace ConclusionUnit
