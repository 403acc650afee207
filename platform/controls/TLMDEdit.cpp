/*
 * Turns each key press into the character it types and offers it to KeyPress before the line edit
 * sees the key.
 */
#include "controls/TLMDEdit.h"

#include <QKeyEvent>

namespace {

// The character a key press types, or a null character when it types none.
QChar TypedCharacter(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const int key = event.key();
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier) &&
        key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Ctrl+A gives character 1 and Ctrl+Z character 26, the control characters.
        return QChar(key - Qt::Key_A + 1);
    }
    // Delete is excluded whatever text its event carries.
    if (key == Qt::Key_Delete || event.text().isEmpty()) {
        return {};
    }
    return event.text().front();
}

} // namespace

void TLMDEdit::keyPressEvent(QKeyEvent* event)
{
    const QChar typed = TypedCharacter(*event);
    if (!typed.isNull()) {
        QChar Key = typed;
        emit KeyPress(Key);
        // A swallowed character never reaches the line edit; otherwise the unchanged event is
        // passed on, so a Key changed to another character is not typed.
        if (Key.isNull()) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
