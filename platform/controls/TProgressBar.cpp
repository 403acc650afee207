#include "controls/TProgressBar.h"

void TProgressBar::setValue(int value)
{
    if (!updatesEnabled()) {
        QProgressBar::setValue(value);
        return;
    }
    // A bar whose updates are off skips the redraw at once; turning them on again asks for an
    // ordinary one.
    setUpdatesEnabled(false);
    QProgressBar::setValue(value);
    setUpdatesEnabled(true);
}

QString TProgressBar::text() const
{
    return isTextVisible() ? QProgressBar::text() : QString();
}
