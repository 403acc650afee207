/*
 * Implements the fixture helpers. SetUp records each message box text instead of showing it, and
 * points the folder edit at the sandbox root. search installs a pump hook that numbers pumps from
 * 1 and calls the test's callback, then clicks Find, removes the hook and waits for the preview.
 * The reader helpers take rows, columns and status straight from the form's widgets.
 */
#include "FindInFilesFixture.h"

#include "application/Application.h"
#include "rtl/PathText.h"

#include <QRadioButton>
#include <QTest>

void FindInFilesTest::SetUp()
{
    MainWindowTest::SetUp();
    SetMessageBoxHook([this](const QString& text) { messages.push_back(text); });
    chooseFolder(tree.root().string());
}

void FindInFilesTest::chooseFolder(const std::string& folder)
{
    form().DirectoryEdit->setCaption(PathToText(folder));
}

void FindInFilesTest::chooseType(Type type)
{
    QTest::mouseClick(form().rg_FindFiles->Button(type), Qt::LeftButton);
    ASSERT_EQ(form().rg_FindFiles->ItemIndex(), type);
}

void FindInFilesTest::search(const std::function<void(int)>& atPump)
{
    pumps = 0;
    SetPumpHook([this, atPump] {
        // The counter is incremented before the callback, so the first pump is reported as 1.
        ++pumps;
        if (atPump) {
            atPump(pumps);
        }
    });
    QTest::mouseClick(form().bt_Find, Qt::LeftButton);
    // Clears the hook once the Find click returns, so later activity is neither counted nor passed
    // to the callback.
    SetPumpHook({});
    waitForPreview();
}

void FindInFilesTest::searchWithBreakAt(int pump)
{
    search([this, pump](int current) {
        if (current == pump) {
            QTest::mouseClick(form().bt_Break, Qt::LeftButton);
        }
    });
}

std::vector<std::string> FindInFilesTest::rowPaths()
{
    std::vector<std::string> paths;
    for (int row = 0; row < form().ListView1->ListItemCount(); ++row) {
        paths.push_back(form().ListView1->ItemCaption(row));
    }
    return paths;
}

std::vector<std::string> FindInFilesTest::foundPaths() const
{
    // FoundPaths can be null, as it is after a close request; the helper then returns an empty
    // vector.
    return MainUnit::FoundPaths ? std::vector<std::string>(MainUnit::FoundPaths->begin(),
                                                           MainUnit::FoundPaths->end())
                                : std::vector<std::string>{};
}

QString FindInFilesTest::status()
{
    return form().Label4->Caption();
}

QString FindInFilesTest::column(int row, int column)
{
    return form().ListView1->ColumnText(row, column);
}

bool FindInFilesTest::idle()
{
    // Idle means the search is stopped without an abort flag, Find is enabled again, Break is
    // disabled and the list is usable.
    return MainUnit::SearchStopped && !MainUnit::SearchAborted && form().bt_Find->isEnabled() &&
           !form().bt_Break->isEnabled() && form().ListView1->isEnabled();
}
