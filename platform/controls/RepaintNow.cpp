/*
 * repaint paints immediately, unlike update, which waits for the event loop.
 */
#include "controls/RepaintNow.h"

#include <QWidget>

void RepaintNow(QWidget* control)
{
    control->repaint();
}
