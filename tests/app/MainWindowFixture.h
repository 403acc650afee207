#pragma once

#include "MainUnit.h"

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include <utility>

// The eight command buttons that light the panel they sit on while the pointer is over them,
// "bt_SearchDuplicate" last, as it is shown only in "Find duplicate".
inline constexpr std::pair<const char*, const char*> HoverButtonsAndPanels[] = {
    {"bt_Find", "FindButtonPanel"},
    {"bt_Directory", "DirectoryPanel"},
    {"bt_CopyFile", "CopyFilesButtonPanel"},
    {"bt_MoveFile", "MoveFilesButtonPanel"},
    {"bt_DeleteFile", "DeleteFilesButtonPanel"},
    {"bt_CopyImage", "CopyImageButtonPanel"},
    {"bt_OpenImage", "OpenImageButtonPanel"},
    {"bt_SearchDuplicate", "SearchDuplicateButtonPanel"},
};

// The five windows built as the program builds them, the main window shown; everything is torn
// down and the module state put back to its load values after each test.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    TMainForm& form() { return *MainUnit::MainForm; }
    // The preview of the selected row is read beside the window: serves the window until the
    // picture is shown.
    void waitForPreview();

    template <class T = QWidget> T* child(const QString& name)
    {
        T* found = form().findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Shown as far as the main window goes: itself and every panel around it visible.
    bool shown(const QString& name) { return child(name)->isVisibleTo(&form()); }
    // Takes input: enabled itself and inside no disabled panel.
    bool takesInput(const QString& name) { return child(name)->isEnabled(); }
    bool opaque(const QString& panelName);
    bool bold(const QString& buttonName);
};
