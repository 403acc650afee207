#pragma once

// moc needs only the form class itself; kept from moc, the generated form header cannot be
// read by moc while uic is still writing it in the same build step.
#ifndef Q_MOC_RUN
#include "ui_ConclusionForm.h"
#endif

// The wait window, shown on top while a search stopped by a close request winds down.
class TConclusionForm : public TForm, public Ui::TConclusionForm {
    Q_OBJECT

  public:
    explicit TConclusionForm(QWidget* parent = nullptr);
};

namespace ConclusionUnit {

extern TConclusionForm* ConclusionForm;

} // namespace ConclusionUnit
