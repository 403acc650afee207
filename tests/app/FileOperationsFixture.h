#pragma once

#include "MainWindowFixture.h"

#include "Sandbox.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The main window over a sandbox of files: result rows made straight from paths, and what the
// list holds afterwards.
class FileOperationsTest : public MainWindowTest {
  protected:
    // Each file gets its own bytes (its name) and a last-write time of its own.
    void addFile(const std::string& relative);
    // One row per sandbox file, in order; the rows at the given indices are selected.
    void showRows(const std::vector<std::string>& relatives, std::initializer_list<int> selected);
    std::vector<std::string> rowFiles();
    std::vector<int> selectedRows();
    // The file holds the bytes and last-write time that addFile gave the named source file.
    void expectCopyOf(const std::string& copy, const std::string& source);

    TestSupport::SandboxTree tree;
};
