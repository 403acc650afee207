/*
 * Drives the main window's find-duplicate mode for the tests. SetUp switches the window to that
 * mode over an empty sandbox tree. MakeTree builds a tree of given files, and Search sets the
 * folder, the type and the name options before clicking "Search" and waiting for the preview.
 * Rows, Column and Status read back what the window shows, while ClickOnceWhen and Grouping work
 * through the pump hook so a test can act in the middle of a run.
 */
#include "DuplicateSearchFixture.h"

#include "application/Application.h"
#include "rtl/PathText.h"

#include <QTest>

// Lets gtest print a row as its path and block when a comparison of rows fails.
void PrintTo(const DuplicateRow& row, std::ostream* out)
{
    *out << row.path << " #" << row.block;
}

void DuplicateSearchTest::SetUp()
{
    MainWindowTest::SetUp();
    tree = std::make_unique<TestSupport::SandboxTree>();
    QTest::mouseClick(form().bt_FindDuplicate, Qt::LeftButton);
}

void DuplicateSearchTest::TearDown()
{
    MainWindowTest::TearDown();
    // BlockNumbers and BlockCount are MainUnit state kept outside the window, so they are reset
    // here for the next test to start empty.
    MainUnit::BlockNumbers.reset();
    MainUnit::BlockCount = 0;
}

void DuplicateSearchTest::MakeTree(const std::vector<TreeFile>& files)
{
    tree = std::make_unique<TestSupport::SandboxTree>();
    for (const TreeFile& file : files) {
        const auto path =
            tree->add(file.name, std::string(static_cast<std::size_t>(file.size), 'x'));
        TestSupport::SetLastWriteTime(path, file.written.toSecsSinceEpoch());
    }
}

void DuplicateSearchTest::Search(Type type, bool caseSensitive, bool withExtension)
{
    form().DirectoryEdit->setCaption(PathToText(tree->root().string()));
    form().rg_SearchDuplicate->setItemIndex(type);
    form().cb_CaseSensitiveDuplicate->setChecked(caseSensitive);
    form().cb_WithExtension->setChecked(withExtension);
    QTest::mouseClick(form().bt_SearchDuplicate, Qt::LeftButton);
    waitForPreview();
}

void DuplicateSearchTest::ClickOnceWhen(QWidget* button, std::function<bool()> condition)
{
    // The flag is held by a shared_ptr so the copied hook can still reach it after this call
    // returns; it limits the hook to one click even while the condition stays true.
    auto clicked = std::make_shared<bool>(false);
    SetPumpHook([button, condition = std::move(condition), clicked] {
        if (!*clicked && condition()) {
            *clicked = true;
            QTest::mouseClick(button, Qt::LeftButton);
        }
    });
}

std::vector<DuplicateRow> DuplicateSearchTest::Rows()
{
    std::vector<DuplicateRow> rows;
    const std::string prefix = tree->root().string() + "/";
    for (int row = 0; row < form().ListView1->ListItemCount(); ++row) {
        std::string path = form().ListView1->ItemCaption(row);
        if (path.starts_with(prefix)) {
            path.erase(0, prefix.size());
        }
        rows.push_back({path, Column(row, 4).toStdString()});
    }
    return rows;
}

QString DuplicateSearchTest::Column(int row, int column)
{
    return form().ListView1->ColumnText(row, column);
}

QString DuplicateSearchTest::Status()
{
    return form().Label4->Caption();
}

bool DuplicateSearchTest::Grouping()
{
    // The walk shows "Data preparation..." and the grouping "Search by ...", so this prefix of the
    // status tells the two apart.
    return Status().startsWith(QStringLiteral("Search by"));
}

void DuplicateSearchTest::ExpectRunEnded()
{
    EXPECT_TRUE(MainUnit::SearchStopped);
    EXPECT_FALSE(MainUnit::SearchAborted);
    EXPECT_EQ(MainUnit::BlockNumbers, nullptr);
    EXPECT_TRUE(takesInput("bt_SearchDuplicate"));
    EXPECT_FALSE(takesInput("bt_BreakDuplicate"));
    EXPECT_FALSE(shown("ProgressBar1"));
    EXPECT_FALSE(shown("Label7"));
    EXPECT_EQ(form().Label1->text(), QString());
    EXPECT_EQ(form().Label6->text(), QString());
    EXPECT_EQ(form().Label8->text(), QString());
}
