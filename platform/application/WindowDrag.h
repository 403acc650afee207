#pragma once

class QWidget;

// Moving a borderless window by dragging one of its panels (or its margin). A mouse-down with
// any button remembers the pointer position in the panel's coordinates and starts the drag;
// every mouse move during the drag shifts the window by the pointer's offset from that
// position, so the pointer keeps its place on the panel while the window follows; a mouse-up
// ends the drag.
struct WindowDrag {
    bool DragActive = false;
    int DragStartX = 0;
    int DragStartY = 0;

    void MouseDown(int X, int Y);
    void MouseMove(QWidget& window, int X, int Y) const;
    void MouseUp();
};
