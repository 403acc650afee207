/*
 * Remembers where a drag started and, while it is active, moves the window by the pointer's offset
 * from there.
 */
#include "application/WindowDrag.h"

#include <QWidget>

void WindowDrag::MouseDown(int X, int Y)
{
    DragActive = true;
    DragStartX = X;
    DragStartY = Y;
}

void WindowDrag::MouseMove(QWidget& window, int X, int Y) const
{
    if (!DragActive) {
        return;
    }
    window.move(window.x() + X - DragStartX, window.y() + Y - DragStartY);
}

void WindowDrag::MouseUp()
{
    DragActive = false;
}
