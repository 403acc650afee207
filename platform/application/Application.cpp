#include "application/Application.h"

#include "application/ListMessageBox.h"
#include "application/PumpThrottle.h"
#include "controls/TForm.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct OwnedForm {
    TForm* form;
    std::function<void()> forget;
};

std::vector<OwnedForm> ownedForms;
// Only the loop of RunApplication is ended by the main window's close; without it a close must
// not leave the application marked as quitting, which would end every later modal loop at once.
bool mainLoopRunning = false;
std::function<void()> pumpHook;
std::function<void()> displayUpdate;
std::function<void(const QString&)> messageBoxHook;

} // namespace

void SetApplicationTitle(const QString& title)
{
    QApplication::setApplicationDisplayName(title);
}

QString ApplicationTitle()
{
    return QApplication::applicationDisplayName();
}

TForm* MainAppForm()
{
    return ownedForms.empty() ? nullptr : ownedForms.front().form;
}

namespace ApplicationDetail {

void Adopt(TForm* form, std::function<void()> forget)
{
    if (ownedForms.empty()) {
        // The main window's close ends the loop; the loop does not end by itself when the
        // last window is hidden.
        QApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(form, &TForm::Close, [] {
            if (mainLoopRunning) {
                QCoreApplication::exit(0);
            }
        });
    }
    ownedForms.push_back({form, std::move(forget)});
}

void RaiseCreate(TForm* form)
{
    emit form->Create();
}

} // namespace ApplicationDetail

int RunApplication()
{
    int result = 0;
    if (TForm* main = MainAppForm()) {
        main->show();
        mainLoopRunning = true;
        result = QApplication::exec();
        mainLoopRunning = false;
    }
    DestroyAppForms();
    return result;
}

void DestroyAppForms()
{
    while (!ownedForms.empty()) {
        OwnedForm owned = std::move(ownedForms.back());
        ownedForms.pop_back();
        owned.forget();
        delete owned.form;
    }
}

void ProcessPendingMessages()
{
    if (pumpHook) {
        if (displayUpdate) {
            displayUpdate();
        }
        pumpHook();
    }
    PumpThrottle::ProcessEvents(displayUpdate);
}

void SetDisplayUpdate(std::function<void()> update)
{
    displayUpdate = std::move(update);
}

bool PumpsWatched()
{
    return static_cast<bool>(pumpHook);
}

bool PumpDue()
{
    return PumpsWatched() || PumpThrottle::Due();
}

void ServeWindowWhileWaiting()
{
    if (PumpThrottle::DueByFineClock()) {
        PumpThrottle::ProcessEvents(displayUpdate);
    }
}

std::chrono::nanoseconds LongestPumpGap()
{
    return PumpThrottle::LongestGap();
}

void ResetLongestPumpGap()
{
    PumpThrottle::ResetLongestGap();
}

void ShowListMessage(const QString& heading, const QStringList& lines)
{
    if (messageBoxHook) {
        messageBoxHook(ListMessageText(heading, lines.first(std::min(lines.size(), ShownListLines)),
                                       lines.size()));
        return;
    }
    ListMessageBox box(heading, lines, QApplication::activeWindow());
    box.exec();
}

void ShowMessageBox(const QString& text)
{
    if (messageBoxHook) {
        messageBoxHook(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void ShowForm(TForm* form)
{
    // A window that is being shown comes up in front by itself; only one already visible needs
    // raising (which some platforms, such as the offscreen one, cannot do and warn about).
    if (form->isVisible()) {
        form->raise();
    }
    form->show();
    form->activateWindow();
}

void CloseForm(TForm* form)
{
    form->close();
}

int ShowFormModal(TForm* form)
{
    return form->exec();
}

void MinimizeApplication()
{
    for (const OwnedForm& owned : ownedForms) {
        if (owned.form->isVisible()) {
            owned.form->showMinimized();
        }
    }
}

void SetPumpHook(std::function<void()> hook)
{
    pumpHook = std::move(hook);
}

void SetMessageBoxHook(std::function<void(const QString&)> hook)
{
    messageBoxHook = std::move(hook);
}
