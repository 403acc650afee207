#pragma once

#include <QProgressBar>

// A progress bar. Qt's bar redraws itself at once each time its position has moved by a step,
// and with it everything else in the window waiting to be redrawn; a loop that moves the bar
// after every file would redraw the window hundreds of times. This bar's new position is drawn
// with the window's next redraw instead, as every other change is.
//
// A bar that shows no text has none: Qt would format the percentage at every move only to
// leave it undrawn.
class TProgressBar : public QProgressBar {
    Q_OBJECT

  public:
    using QProgressBar::QProgressBar;

    void setValue(int value);
    QString text() const override;
};
