#pragma once

#include <QChar>
#include <QLineEdit>

// A one-line edit box of free text on Qt's line edit. Every character typed into it is first
// offered to KeyPress: a handler that sets Key to a null character swallows it. Typed
// characters include the control characters (Backspace, Enter, Escape, Ctrl with a letter),
// as a keyboard's character messages give them; keys that type nothing (arrows, Delete,
// Home) are not offered.
class TLMDEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit TLMDEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

  signals:
    void KeyPress(QChar& Key);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
