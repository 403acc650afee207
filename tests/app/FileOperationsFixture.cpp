/*
 * Implements the file-operation fixture. Files are written into the sandbox with recorded bytes
 * and a last-write time derived from their name, and result rows are made from their paths.
 * Message boxes are collected for expectMessages to take. expectCopyOf checks a file against the
 * bytes and time recorded for its source, which tells copies, moves and untouched files apart.
 */
#include "FileOperationsFixture.h"

#include "BmpWriter.h"
#include "DirectoryDialogUnit.h"

#include "application/Application.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

namespace {

// A time of its own for each file, so a copy shows whose time it kept.
std::int64_t LastWriteOf(const std::string& relative)
{
    // Seconds from 1,400,000,000 to 1,400,099,999, picked by hashing the relative name. The same
    // name gives the same time within a run, so expectCopyOf can recompute a source's time.
    return 1'400'000'000 + static_cast<std::int64_t>(std::hash<std::string>{}(relative) % 100'000);
}

} // namespace

void FileOperationsTest::SetUp()
{
    MainWindowTest::SetUp();
    // Every message is kept; TearDown fails the test if any remain unclaimed.
    SetMessageBoxHook(
        [this](const QString& text) { messagesShown_.push_back(text.toStdString()); });
}

void FileOperationsTest::TearDown()
{
    // Any message that no test took fails here, before the base fixture tears down.
    expectMessages({});
    MainWindowTest::TearDown();
}

void FileOperationsTest::expectMessages(const std::vector<QString>& expected)
{
    std::vector<std::string> texts;
    for (const QString& text : expected) {
        texts.push_back(text.toStdString());
    }
    EXPECT_EQ(messagesShown_, texts);
    // Clearing them means the next call sees only later messages.
    messagesShown_.clear();
}

void FileOperationsTest::addFile(const std::string& relative, std::optional<std::string> bytes)
{
    // The recorded bytes are what expectCopyOf later demands of copies. By default, src/a.bmp
    // holds "bytes of src/a.bmp".
    bytes_[relative] = bytes ? *bytes : "bytes of " + relative;
    tree.add(relative, bytes_[relative]);
    // The time is set after the file is written, since writing it would otherwise set the time to
    // now.
    TestSupport::SetLastWriteTime(tree.root() / relative, LastWriteOf(relative));
}

void FileOperationsTest::addPicture(const std::string& relative, int width)
{
    addFile(relative, TestSupport::EncodeBmp(TestSupport::Filled(width, 1, 0x336699)));
}

void FileOperationsTest::showRows(const std::vector<std::string>& relatives,
                                  std::initializer_list<int> selected)
{
    TListView* list = form().ListView1;
    for (const std::string& relative : relatives) {
        const int row = list->AddListItem();
        list->SetItemCaption(row, tree.path(relative));
    }
    // Indices count over the whole list, so rows listed earlier can be selected too.
    for (const int row : selected) {
        list->WriteRowState(row, true);
    }
}

std::vector<std::string> FileOperationsTest::rowFiles()
{
    std::vector<std::string> files;
    const std::string prefix = tree.path("");
    for (int row = 0; row < form().ListView1->ListItemCount(); ++row) {
        // Every caption is taken to start with the sandbox root path, which is cut off.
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
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / copy), bytes_[source]) << copy;
    struct stat status {};
    ASSERT_EQ(::stat((tree.root() / copy).c_str(), &status), 0) << copy;
    // Only whole seconds are compared.
    EXPECT_EQ(status.st_mtim.tv_sec, LastWriteOf(source)) << copy;
}

int FileOperationsTest::previewWidth()
{
    waitForPreview();
    return form().ImageEnView2->ViewIEBitmap().BitmapWidth();
}

void FileOperationsTest::clickChoosing(const char* button, std::optional<std::string> folder)
{
    // Queued before the click, the zero-delay timer runs at the first point the click lets events
    // through, while the chooser it opens is up, and answers through the dialog's own buttons.
    QTimer::singleShot(0, [folder] {
        TDirectoryDialogForm* dialog = DirectoryDialogUnit::DirectoryDialogForm;
        if (folder) {
            // As a click on the folder's node leaves it.
            DirectoryDialogUnit::DirectoryPath = *folder;
        }
        QTest::mouseClick(folder ? dialog->bt_Ok : dialog->bt_Cancel, Qt::LeftButton);
    });
    click(button);
}

void FileOperationsTest::click(const char* button)
{
    QTest::mouseClick(child(button), Qt::LeftButton);
}
