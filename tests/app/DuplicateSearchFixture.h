#pragma once

#include "MainWindowFixture.h"

#include "QtPrinting.h"
#include "Sandbox.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A file of a generated tree: its name below the tree's root, its size and its last write.
struct TreeFile {
    std::string name;
    int size = 0;
    QDateTime written = QDateTime(QDate(2024, 5, 17), QTime(12, 0), Qt::LocalTime);
};

// A result row as the user reads it: the path below the searched folder and its block.
struct DuplicateRow {
    std::string path;
    std::string block;
    bool operator==(const DuplicateRow&) const = default;
};
void PrintTo(const DuplicateRow& row, std::ostream* out);

// The main window in its find-duplicate mode over a fresh temporary tree.
class DuplicateSearchTest : public MainWindowTest {
  protected:
    enum Type { ByName = 0, ByDate = 1, BySize = 2, ByImages = 3 };

    void SetUp() override;
    void TearDown() override;

    // Replaces the tree with one holding exactly these files.
    void MakeTree(const std::vector<TreeFile>& files);
    // Chooses the tree's folder, the type and the name options, and clicks "Search".
    void Search(Type type, bool caseSensitive = false, bool withExtension = false);

    // Clicks the button ("Break", "Quit") at the first pump at which the condition holds.
    void ClickOnceWhen(QWidget* button, std::function<bool()> condition);

    std::string PathOf(const std::string& name) const { return tree->path(name); }
    std::vector<DuplicateRow> Rows();
    QString Column(int row, int column);
    QString Status();
    // True once the walk is over and the grouping has begun.
    bool Grouping();
    // The window after any end of a run: idle, the flags re-armed, the progress display
    // cleared and the block numbers freed.
    void ExpectRunEnded();

    std::unique_ptr<TestSupport::SandboxTree> tree;
};
