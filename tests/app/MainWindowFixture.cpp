#include "MainWindowFixture.h"

#include "About.h"
#include "ConclusionUnit.h"
#include "DirectoryDialogUnit.h"
#include "SaveDialogUnit.h"

#include "application/Application.h"

#include <QTest>

void MainWindowTest::SetUp()
{
    CreateAppForm(MainUnit::MainForm);
    CreateAppForm(DirectoryDialogUnit::DirectoryDialogForm);
    CreateAppForm(ConclusionUnit::ConclusionForm);
    CreateAppForm(SaveDialogUnit::SaveDialogForm);
    CreateAppForm(About::AboutBox);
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
    MainUnit::Drag = {};
    MainUnit::LastDirectory.clear();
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
