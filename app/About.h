#pragma once

// moc needs only the form class itself; kept from moc, the generated form header cannot be
// read by moc while uic is still writing it in the same build step.
#ifndef Q_MOC_RUN
#include "ui_AboutBox.h"
#endif

#include "application/WindowDrag.h"

// The About box: product name, version, system requirements, the maker's link and a help
// text of three steps. Shown modally from the main window's "Info"; "Ok" closes it.
class TAboutBox : public TForm, public Ui::TAboutBox {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);

  public slots:
    void FormCreate();
    void FormMouseDown(int X, int Y);
    void FormMouseMove(int X, int Y);
    void FormMouseUp(int X, int Y);
    void Label4Click();
    void bt_OKAboutClick();
    void bt_OKAboutMouseEnter();
    void bt_OKAboutMouseExit();
};

namespace About {

extern TAboutBox* AboutBox;

// The maker's web page, shown and opened by the link.
extern const char* const MakerAddress;

// Window drag by the margin outside the panels: this window's own state.
extern WindowDrag Drag;

} // namespace About
