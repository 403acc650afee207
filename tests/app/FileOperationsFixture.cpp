#include "FileOperationsFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

// A time of its own for each file, so a copy shows whose time it kept.
std::int64_t LastWriteOf(const std::string& relative)
{
    return 1'400'000'000 + static_cast<std::int64_t>(std::hash<std::string>{}(relative) % 100'000);
}

} // namespace

void FileOperationsTest::addFile(const std::string& relative)
{
    tree.add(relative, "bytes of " + relative);
    TestSupport::SetLastWriteTime(tree.root() / relative, LastWriteOf(relative));
}

void FileOperationsTest::showRows(const std::vector<std::string>& relatives,
                                  std::initializer_list<int> selected)
{
    TListView* list = form().ListView1;
    for (const std::string& relative : relatives) {
        const int row = list->AddListItem();
        list->SetItemCaption(row, tree.path(relative));
    }
    for (const int row : selected) {
        list->WriteRowState(row, true);
    }
}

std::vector<std::string> FileOperationsTest::rowFiles()
{
    std::vector<std::string> files;
    const std::string prefix = tree.path("");
    for (int row = 0; row < form().ListView1->ListItemCount(); ++row) {
        files.push_back(form().ListView1->ItemCaption(row).substr(prefix.size()));
    }
    return files;
}

std::vector<int> FileOperationsTest::selectedRows()
{
    std::vector<int> rows;
    for (int row = 0; row < form().ListView1->ListItemCount(); ++row) {
        if (form().ListView1->RowSelected(row)) {
            rows.push_back(row);
        }
    }
    return rows;
}

void FileOperationsTest::expectCopyOf(const std::string& copy, const std::string& source)
{
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / copy), "bytes of " + source) << copy;
    struct stat status {};
    ASSERT_EQ(::stat((tree.root() / copy).c_str(), &status), 0) << copy;
    EXPECT_EQ(status.st_mtim.tv_sec, LastWriteOf(source)) << copy;
}
