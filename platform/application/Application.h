#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

#include <functional>

class TForm;

// The application object: its title, the forms it owns and the message loop.
//
// The QApplication itself is made by the program's main() before any form exists. The forms
// made by CreateAppForm belong to the application object: they live until RunApplication
// returns (or DestroyAppForms is called) and are destroyed in reverse order of creation.

// The title the task bar shows for the program.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Builds a form of class Form (its constructor runs setupUi), stores it in the form variable,
// then raises its Create event. The first form built is the main window: closing it ends the
// message loop.
template <class Form> void CreateAppForm(Form*& variable);

// The main window, or nullptr before the first CreateAppForm.
TForm* MainAppForm();

// Shows the main window and runs the message loop until the main window has been closed; then
// destroys the forms. Returns the loop's exit code.
int RunApplication();

// Destroys every form made by CreateAppForm, newest first, and empties their form variables.
void DestroyAppForms();

// Handles every pending event (painting, clicks, close requests) and returns. Called from the
// loops of long operations so the window stays responsive.
void ProcessPendingMessages();

// Brings what a long operation keeps up to date only for the eye (a label naming the file at
// work, say) to what it stands for now. ProcessPendingMessages calls it whenever it can be
// seen: before the pump hook and before every full pass of the event loop, in which windows
// redraw. An empty function stops it.
void SetDisplayUpdate(std::function<void()> update);

// Whether a pump hook is set: a test then acts at exact pumps, so a loop that pumps by time
// pumps at every step instead.
bool PumpsWatched();

// Whether a loop of steps far shorter than a pump should call ProcessPendingMessages now: at
// every step while pumps are watched; otherwise once a little time has passed since the last
// pump.
bool PumpDue();

// Keeps the window served while the user-interface thread waits on work of the pool or works
// through a preparation that has no pump of its own: handles pending events as
// ProcessPendingMessages does whenever a pump is due, but never calls the pump hook, since
// where such a wait falls depends on timing and a test's pump at step k must not move.
void ServeWindowWhileWaiting();

// The longest time between two ProcessPendingMessages since the last reset, counting the
// stretch from the reset to the first of them and from the last of them to the reading; the
// benchmarks print it.
std::chrono::nanoseconds LongestPumpGap();
void ResetLongestPumpGap();

// A plain message box with the text and an OK button, titled with the application title.
void ShowMessageBox(const QString& text);
// The same for a heading over a list, one line per item, that stays within the screen it is
// shown on however long the list and however small the screen, its details open or closed: up
// to twenty of the first lines are shown, as many as fit, then "and N more", and the whole list
// is in the box's details, which scroll; a line too wide for the box is shortened in its
// middle. The message box hook gets the heading, the first twenty lines and "and N more", one
// a line.
void ShowListMessage(const QString& heading, const QStringList& lines);

// Makes the form visible without a modal loop and brings it to the front.
void ShowForm(TForm* form);
// A close request: the form's CloseQuery decides, then its Close event runs. Closing the main
// window ends the message loop; any other form is only hidden.
void CloseForm(TForm* form);
// Shows the form modally and returns its modal result: the n of the form's done(n), or 2 when
// the form was closed without one.
int ShowFormModal(TForm* form);
// Minimises every visible window of the program.
void MinimizeApplication();

// Test seams. Each is empty by default and then costs one test of an empty std::function.
// Called at the start of every ProcessPendingMessages, before the pending events are handled,
// so what the hook posts (a click, a close request) is handled by that same call.
void SetPumpHook(std::function<void()> hook);
// Answers ShowMessageBox in place of the user: the box is not shown, the hook gets its text.
void SetMessageBoxHook(std::function<void(const QString& text)> hook);

namespace ApplicationDetail {
// Takes ownership of a newly built form; the first one becomes the main window. The forget
// function empties the form variable when the form is destroyed.
void Adopt(TForm* form, std::function<void()> forget);
void RaiseCreate(TForm* form);
} // namespace ApplicationDetail

template <class Form> void CreateAppForm(Form*& variable)
{
    variable = new Form();
    ApplicationDetail::Adopt(variable, [&variable] { variable = nullptr; });
    ApplicationDetail::RaiseCreate(variable);
}
