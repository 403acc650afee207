/*
 * Builds every program form as the program does and waits until the main window is on screen.
 * Tear-down clears the pump and message hooks first, then destroys the forms, waits for work
 * running beside the window and puts the module globals back. The helpers poll the preview until
 * it stops loading and read a panel's fill and a button's font.
 */
#include "MainWindowFixture.h"

#include "DirectoryDialogUnit.h"
#include "ProgramForms.h"

#include "application/Application.h"
#include "application/BackgroundWork.h"
#include "imaging/TImageEnIO.h"

#include <QTest>

void MainWindowTest::SetUp()
{
    CreateProgramForms();
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
}

void MainWindowTest::TearDown()
{
    SetPumpHook({});
    SetMessageBoxHook({});
    DestroyAppForms();
    // A preview that a test let go of may still be read.
    WaitForWorkBesideWindow();
    MainUnit::SearchStopped = false;
    MainUnit::SearchAborted = false;
    MainUnit::FoundPaths.reset();
    MainUnit::FoundSizes.reset();
    MainUnit::FoundLastWrites.reset();
    MainUnit::Drag = {};
    MainUnit::LastDirectory.clear();
    MainUnit::SearchFolder.clear();
    DirectoryDialogUnit::DirectoryPath.clear();
    DirectoryDialogUnit::Drag = {};
}

void MainWindowTest::waitForPreview()
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form().ImageEnView2->ViewIO().Loading(); }));
}

bool MainWindowTest::opaque(const QString& panelName)
{
    return !child<TLMDPanelFill>(panelName)->Transparent();
}

bool MainWindowTest::bold(const QString& buttonName)
{
    return child<TLMDSpeedButton>(buttonName)->font().bold();
}
