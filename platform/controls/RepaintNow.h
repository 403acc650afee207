#pragma once

class QWidget;

// Redraws the control at once, before work that hands no events to the platform for a while.
void RepaintNow(QWidget* control);
