#pragma once

#include "MainWindowFixture.h"

#include "Sandbox.h"

#include <QString>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The main window over a sandbox of files: result rows made straight from paths, the folder
// chooser answered, and what the list and the files hold afterwards.
class FileOperationsTest : public MainWindowTest {
  protected:
    // Message boxes are answered in place of the user and kept; a test that expects them takes
    // them with expectMessages, and any other message fails the test.
    void SetUp() override;
    void TearDown() override;
    // The messages shown since the last call are these, in order.
    void expectMessages(const std::vector<QString>& expected);

    // Each file gets bytes and a last-write time of its own; by default its name as bytes.
    void addFile(const std::string& relative, std::optional<std::string> bytes = std::nullopt);
    // A picture one pixel high whose width tells it from the others.
    void addPicture(const std::string& relative, int width);
    // One row per sandbox file, in order; the rows at the given indices are selected.
    void showRows(const std::vector<std::string>& relatives, std::initializer_list<int> selected);
    std::vector<std::string> rowFiles();
    std::vector<int> selectedRows();
    // The file holds the bytes and last-write time that the named source file was given.
    void expectCopyOf(const std::string& copy, const std::string& source);
    // Width of the previewed picture; 1 when the preview is blank.
    int previewWidth();

    // Clicks the button; the folder chooser it opens is confirmed at the folder, or cancelled
    // when there is none.
    void clickChoosing(const char* button, std::optional<std::string> folder);
    void click(const char* button);

    TestSupport::SandboxTree tree;

  private:
    std::vector<std::string> messagesShown_;
    std::map<std::string, std::string> bytes_;
};
