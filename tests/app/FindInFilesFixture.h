#pragma once

#include "MainWindowFixture.h"
#include "Sandbox.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

// A find in files through the main window over a sandbox tree: the folder chosen, the type
// clicked, "Search" clicked; message boxes are answered and counted, and every pump can act.
class FindInFilesTest : public MainWindowTest {
  protected:
    enum Type { ByName, ByExtension, ByDate, BySize, BySampleImage };

    void SetUp() override;

    void chooseFolder(const std::string& folder);
    void chooseType(Type type);
    // Clicks "Search"; atPump runs at every pump with its number, counted from 1.
    void search(const std::function<void(int pump)>& atPump = {});
    // Clicks "Search" with "Break" clicked at the given pump.
    void searchWithBreakAt(int pump);

    std::vector<std::string> rowPaths();
    std::vector<std::string> foundPaths() const;
    QString status();
    QString column(int row, int column);
    bool idle();

    TestSupport::SandboxTree tree;
    std::vector<QString> messages;
    int pumps = 0;
};
