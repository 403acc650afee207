#include "MainWindowFixture.h"

#include "DirectoryDialogUnit.h"
#include "ProgramForms.h"

#include "application/Application.h"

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

bool MainWindowTest::opaque(const QString& panelName)
{
    return !child<TLMDPanelFill>(panelName)->Transparent();
}

bool MainWindowTest::bold(const QString& buttonName)
{
    return child<TLMDSpeedButton>(buttonName)->font().bold();
}
