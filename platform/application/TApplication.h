#pragma once

#include <QApplication>

#include <functional>

// The program's QApplication. An error (a std::exception) that escapes an event handler is
// shown in a message box with its text, and the message loop goes on with the next event.
//
// The C library keeps small freed blocks aside and merges them all at the next large request:
// after a search has freed hundreds of thousands of rows and paths, that merge held the next
// search's first redraw for 50 to 100 ms. The program has the library merge each small block as
// it is freed instead, a little at a time.
class TApplication : public QApplication {
  public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the delivery of one event; an error escaping it is shown in a message box and the event
// counts as not handled.
bool DeliverShowingErrors(const std::function<bool()>& deliver);
