/*
 * Turns off the C library's fast bins at start-up and delivers every event through
 * DeliverShowingErrors.
 */
#include "application/TApplication.h"

#include "application/Application.h"

#include <exception>

#include <malloc.h>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    ::mallopt(M_MXFAST, 0);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverShowingErrors([&] { return QApplication::notify(receiver, event); });
}

bool DeliverShowingErrors(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& error) {
        ShowMessageBox(QString::fromLocal8Bit(error.what()));
    }
    // Reached only after an error was shown; the event then counts as unhandled.
    return false;
}
