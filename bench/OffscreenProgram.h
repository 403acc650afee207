#pragma once

#include "MainUnit.h"
#include "ProgramForms.h"
#include "Sandbox.h"

#include "application/Application.h"
#include "application/TApplication.h"
#include "imaging/TImageEnIO.h"

#include <chrono>
#include <thread>

// The program's windows as the program builds them, on the offscreen platform and with HOME in
// a temporary folder, the main window shown: whole searches are timed through it.
class OffscreenProgram {
  public:
    OffscreenProgram(int& argc, char** argv) : application_(argc, argv)
    {
        CreateProgramForms();
        form().show();
        ProcessPendingMessages();
    }
    ~OffscreenProgram() { DestroyAppForms(); }
    OffscreenProgram(const OffscreenProgram&) = delete;
    OffscreenProgram& operator=(const OffscreenProgram&) = delete;

    TMainForm& form() { return *MainUnit::MainForm; }

    // Pumps as the program's event loop would until the preview of the selected row, read
    // beside the window, is shown: part of the wait that a search or a selection costs.
    void WaitForPreview()
    {
        while (form().ImageEnView2->ViewIO().Loading()) {
            ProcessPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

  private:
    const TestSupport::SandboxHome home_;
    const bool offscreen_ = qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application_;
};
