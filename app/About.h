#pragma once

#include "ui_AboutBox.h"

// The About box.
class TAboutBox : public TForm, public Ui::TAboutBox {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

namespace About {

extern TAboutBox* AboutBox;

} // namespace About
