#pragma once

#include <QApplication>

#include <functional>

// The program's QApplication. An error (a std::exception) that escapes an event handler is
// shown in a message box with its text, and the message loop goes on with the next event.
class TApplication : public QApplication {
  public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the delivery of one event; an error escaping it is shown in a message box and the event
// counts as not handled.
bool DeliverShowingErrors(const std::function<bool()>& deliver);
