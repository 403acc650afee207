/*
 * Calls the main window's copy and move of the selected rows directly, with the target folder
 * given. Checks the names copies get, the order rows are handled in, and what stays behind when a
 * copy or removal fails. Also checks the single message that lists failures with the system's
 * reason, and the event pumps and progress bar during the work. Failures come from folder
 * permissions under OrdinaryUserAccess, a file size limit, files removed after listing, and a hook
 * that writes into a source before its removal. Moves across file systems run only where
 * OtherFileSystemFolder finds a second one.
 */
#include "FileOperationsFixture.h"

#include "application/Application.h"
#include "rtl/FileMove.h"
#include "rtl/PathText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// What the progress bar showed at one pump; the defaulted comparison lets lists of them be
// compared whole.
struct PumpSight {
    bool barVisible;
    int position;
    int maximum;

    bool operator==(const PumpSight&) const = default;
};

} // namespace

TEST_F(FileOperationsTest, CopyGivesEachFileTheFirstFreeNameWithItsBytesAndTime)
{
    // Each selected source and the name its copy must get in "dst".
    const std::vector<std::pair<std::string, std::string>> copies = {
        {"src/x.bmp", "dst/x_2.bmp"}, {"src/a.b.bmp", "dst/a.b_1.bmp"},
        {"src/X.BMP", "dst/X_1.BMP"}, {"src/y.bmp", "dst/y_1.bmp"},
        {"one/d.bmp", "dst/d.bmp"},   {"two/d.bmp", "dst/d_1.bmp"},
    };
    // With x.bmp and x_1.bmp taken, x.bmp's copy becomes x_2.bmp. The number goes before the last
    // dot (a.b_1.bmp), and the extension keeps its case (X_1.BMP).
    for (const char* taken : {"dst/x.bmp", "dst/x_1.bmp", "dst/a.b.bmp", "dst/X.BMP"}) {
        addFile(taken);
    }
    // A folder bearing the name counts as taken too.
    tree.add("dst/y.bmp/");
    std::vector<std::string> rows;
    // The second d.bmp gets d_1.bmp because the first one's copy took d.bmp.
    for (const auto& [source, copy] : copies) {
        addFile(source);
        rows.push_back(source);
    }
    addFile("src/unselected.bmp");
    rows.push_back("src/unselected.bmp");
    showRows(rows, {0, 1, 2, 3, 4, 5});

    form().CopySelectedFiles(tree.path("dst"));

    for (const auto& [source, copy] : copies) {
        expectCopyOf(copy, source);
        expectCopyOf(source, source);
    }
    for (const char* taken : {"dst/x.bmp", "dst/x_1.bmp", "dst/a.b.bmp", "dst/X.BMP"}) {
        expectCopyOf(taken, taken);
    }
    // The folder named y.bmp is left as it was, empty.
    EXPECT_TRUE(fs::is_empty(tree.root() / "dst/y.bmp"));
    EXPECT_FALSE(fs::exists(tree.root() / "dst/unselected.bmp"));
    // Copying changes neither the rows nor their selection.
    EXPECT_EQ(rowFiles(), rows);
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(FileOperationsTest, AFragmentedSelectionIsCopiedAndMovedInRowOrderWithAPumpAfterEachRow)
{
    // Files of one name in eight folders: the names their copies get show the order they went
    // in. The selection is made out of order, in runs of one and two rows.
    std::vector<std::string> rows;
    for (int i = 0; i < 8; ++i) {
        rows.push_back("f" + std::to_string(i) + "/p.bmp");
        addFile(rows.back());
    }
    const std::vector<std::pair<std::string, std::string>> copies = {
        {"f0/p.bmp", "p.bmp"},   {"f2/p.bmp", "p_1.bmp"}, {"f3/p.bmp", "p_2.bmp"},
        {"f5/p.bmp", "p_3.bmp"}, {"f7/p.bmp", "p_4.bmp"},
    };
    for (const bool move : {false, true}) {
        const std::string target = move ? "moved" : "copied";
        // Each pass copies into a fresh folder, so the first pass's copies take no names from the
        // second.
        tree.add(target + "/");
        form().ListView1->Clear();
        // Rows are selected in the order 7, 2, 0, 5, 3, yet the copies' suffixes show row order:
        // f0 comes first as p.bmp, up to f7 as p_4.bmp.
        showRows(rows, {7, 2, 0, 5, 3});
        int pumps = 0;
        SetPumpHook([&pumps] { ++pumps; });
        if (move) {
            form().MoveSelectedFiles(tree.path(target));
        } else {
            form().CopySelectedFiles(tree.path(target));
        }
        SetPumpHook({});

        // One pump per row, selected or not: eight rows, eight pumps.
        EXPECT_EQ(pumps, 8) << target;
        std::set<std::string> names;
        for (const auto& [source, copy] : copies) {
            expectCopyOf(target + "/" + copy, source);
            // The copy pass leaves the sources in place for the move pass to take.
            EXPECT_EQ(fs::exists(tree.root() / source), !move) << target << " " << source;
            names.insert(copy);
        }
        EXPECT_EQ(TestSupport::NamesIn(tree.root() / target), names) << target;
        // Moved rows stay selected too; removing them is left to the caller.
        EXPECT_EQ(selectedRows(), (std::vector<int>{0, 2, 3, 5, 7})) << target;
    }
    for (const char* unselected : {"f1/p.bmp", "f4/p.bmp", "f6/p.bmp"}) {
        expectCopyOf(unselected, unselected);
    }
}

TEST_F(FileOperationsTest, IntoTheFilesOwnFolderCopyAddsANameAndMoveRenames)
{
    addFile("src/c.bmp");
    addFile("src/m.bmp");
    showRows({"src/c.bmp", "src/m.bmp"}, {0});
    // The copy gets c_1.bmp because c.bmp itself is there.
    form().CopySelectedFiles(tree.path("src/"));
    form().ListView1->UnselectAllRows();
    form().ListView1->WriteRowState(1, true);
    // The inode is read before the move, to compare with the renamed file.
    struct stat moving {};
    ASSERT_EQ(::stat(tree.path("src/m.bmp").c_str(), &moving), 0);
    form().MoveSelectedFiles(tree.path("src/"));

    expectCopyOf("src/c.bmp", "src/c.bmp");
    expectCopyOf("src/c_1.bmp", "src/c.bmp");
    expectCopyOf("src/m_1.bmp", "src/m.bmp");
    EXPECT_FALSE(fs::exists(tree.root() / "src/m.bmp"));
    struct stat moved {};
    ASSERT_EQ(::stat(tree.path("src/m_1.bmp").c_str(), &moved), 0);
    EXPECT_EQ(moved.st_ino, moving.st_ino) << "within one file system the file is renamed";
    // The moved file's row stays selected, for the caller to remove.
    EXPECT_EQ(selectedRows(), std::vector<int>{1});
}

TEST_F(FileOperationsTest, MoveKeepsTheSourceAndUnselectsTheRowOfAFileThatDidNotMove)
{
    addFile("src/small.bmp");
    addFile("locked/stays.bmp");
    tree.add("readonly/");
    tree.add("open/");
    // readonly lets nobody write. locked lets only its owner write, so others cannot remove a file
    // from it. open lets everyone do everything.
    fs::permissions(tree.root() / "readonly", fs::perms::owner_read | fs::perms::owner_exec |
                                                  fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(tree.root() / "locked",
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(tree.root() / "open", fs::perms::all);
    showRows({"src/small.bmp", "locked/stays.bmp"}, {0});

    // A target folder that takes no file.
    {
        const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());
        // The move runs within OrdinaryUserAccess, and the expected messages show both attempts
        // refused with Permission denied.
        form().MoveSelectedFiles(tree.path("readonly"));
    }
    expectCopyOf("src/small.bmp", "src/small.bmp");
    EXPECT_TRUE(fs::is_empty(tree.root() / "readonly"));
    // A file that did not move has its row unselected.
    EXPECT_TRUE(selectedRows().empty());

    // A source that cannot leave its folder.
    form().ListView1->WriteRowState(1, true);
    {
        const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());
        form().MoveSelectedFiles(tree.path("open"));
    }
    expectCopyOf("locked/stays.bmp", "locked/stays.bmp");
    EXPECT_TRUE(fs::is_empty(tree.root() / "open"));
    EXPECT_TRUE(selectedRows().empty());

    const QString notMoved = QStringLiteral("These file(s) were not moved:\n");
    // Each call shows its own message.
    expectMessages({notMoved + PathToText(tree.path("src/small.bmp")) + ": Permission denied",
                    notMoved + PathToText(tree.path("locked/stays.bmp")) + ": Permission denied"});
}

TEST_F(FileOperationsTest, MoveToAFullDiskElsewhereKeepsTheSourceOfTheFileThatDidNotFit)
{
    const auto otherFileSystem = TestSupport::OtherFileSystemFolder();
    if (!otherFileSystem) {
        GTEST_SKIP() << "no second file system to move to";
    }
    const TestSupport::SandboxTree target{TestSupport::InFolder{*otherFileSystem}};
    addFile("src/small.bmp");
    // 300,000 bytes, above the 100,000-byte limit set below, while small.bmp stays under it.
    addFile("src/large.bmp", std::string(300'000, 'L'));
    showRows({"src/small.bmp", "src/large.bmp"}, {0, 1});

    {
        // The large file's copy fails part way, as on a full disk.
        const TestSupport::FileSizeLimit limit(100'000);
        form().MoveSelectedFiles(target.root().string());
    }
    EXPECT_EQ(TestSupport::FileBytes(target.root() / "small.bmp"), "bytes of src/small.bmp");
    EXPECT_FALSE(fs::exists(tree.root() / "src/small.bmp"));
    expectCopyOf("src/large.bmp", "src/large.bmp");
    // No part of large.bmp is left in the target.
    EXPECT_EQ(TestSupport::NamesIn(target.root()), std::set<std::string>{"small.bmp"});
    // The moved file's row stays selected, and the failed file's row is cleared.
    EXPECT_EQ(selectedRows(), std::vector<int>{0});
    expectMessages({"These file(s) were not moved:\n" + PathToText(tree.path("src/large.bmp")) +
                    ": File too large"});
}

TEST_F(FileOperationsTest, MoveElsewhereNamesEachFileItCopiedButCouldNotRemoveAndWhy)
{
    const auto otherFileSystem = TestSupport::OtherFileSystemFolder();
    if (!otherFileSystem) {
        GTEST_SKIP() << "no second file system to move to";
    }
    const TestSupport::SandboxTree target{TestSupport::InFolder{*otherFileSystem}};
    // The target and src are opened to every user, so only the locked folder refuses, and only the
    // removal of stays.bmp fails.
    fs::permissions(target.root(), fs::perms::all);
    addFile("src/goes.bmp");
    addFile("locked/stays.bmp");
    fs::permissions(tree.root() / "src", fs::perms::all);
    fs::permissions(tree.root() / "locked",
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    showRows({"src/goes.bmp", "locked/stays.bmp"}, {0, 1});

    // Moved again, the file that stayed is copied under the next free name, and said so again.
    for (const char* copy : {"stays.bmp", "stays_1.bmp"}) {
        {
            const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());
            form().MoveSelectedFiles(target.root().string());
        }
        // Only the row of the file that stayed is moved again.
        form().ListView1->UnselectAllRows();
        form().ListView1->WriteRowState(1, true);
        const std::string copyPath = (target.root() / copy).string();
        // Each pass leaves the source whole and a full copy in the target.
        EXPECT_EQ(TestSupport::FileBytes(copyPath), "bytes of locked/stays.bmp") << copy;
        expectCopyOf("locked/stays.bmp", "locked/stays.bmp");
        expectMessages({QStringLiteral("These file(s) were copied but not removed:\n") +
                        PathToText(tree.path("locked/stays.bmp")) + " (copied as " +
                        PathToText(copyPath) + "): Permission denied"});
    }
    EXPECT_FALSE(fs::exists(tree.root() / "src/goes.bmp"));
    EXPECT_EQ(TestSupport::NamesIn(target.root()),
              (std::set<std::string>{"goes.bmp", "stays.bmp", "stays_1.bmp"}));
}

TEST_F(FileOperationsTest, CopyNamesEachFileItDidNotPlaceWithTheSystemsReasonInOneMessage)
{
    addFile("src/gone.bmp");
    addFile("src/large.bmp", std::string(300'000, 'L'));
    addFile("src/fits.bmp");
    tree.add("dst/");
    tree.add("readonly/");
    fs::permissions(tree.root() / "readonly", fs::perms::owner_read | fs::perms::owner_exec |
                                                  fs::perms::others_read | fs::perms::others_exec);
    const std::vector<std::string> rows = {"src/gone.bmp", "src/large.bmp", "src/fits.bmp"};
    showRows(rows, {0, 1, 2});
    // Gone since the search listed it.
    fs::remove(tree.root() / "src/gone.bmp");

    {
        // The large file's copy fails part way, as on a full disk.
        const TestSupport::FileSizeLimit limit(100'000);
        // gone.bmp fails first, large.bmp's copy stops at the limit, and fits.bmp goes through.
        form().CopySelectedFiles(tree.path("dst"));
    }
    {
        // A folder the user may not write.
        const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());
        form().CopySelectedFiles(tree.path("readonly"));
    }

    const QString heading = QStringLiteral("These file(s) were not copied:");
    const QString gone = PathToText(tree.path("src/gone.bmp")) + ": No such file or directory";
    const QString large = PathToText(tree.path("src/large.bmp"));
    const QString fits = PathToText(tree.path("src/fits.bmp"));
    // One message per call, files in row order. In the second call the missing file keeps its own
    // reason, while the folder refuses the other two.
    expectMessages({heading + "\n" + gone + "\n" + large + ": File too large",
                    heading + "\n" + gone + "\n" + large + ": Permission denied\n" + fits +
                        ": Permission denied"});
    // Only fits.bmp is in dst: the cut-off copy of large.bmp is not left there.
    EXPECT_EQ(TestSupport::NamesIn(tree.root() / "dst"), std::set<std::string>{"fits.bmp"});
    expectCopyOf("dst/fits.bmp", "src/fits.bmp");
    EXPECT_TRUE(fs::is_empty(tree.root() / "readonly"));
    EXPECT_EQ(rowFiles(), rows);
    // A failed copy leaves the rows and their selection alone.
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2}));
}

TEST_F(FileOperationsTest, MoveElsewhereNamesInOneMessageTheFilesItDidNotMoveAndThoseItCopiedOnly)
{
    const auto otherFileSystem = TestSupport::OtherFileSystemFolder();
    if (!otherFileSystem) {
        GTEST_SKIP() << "no second file system to move to";
    }
    const TestSupport::SandboxTree target{TestSupport::InFolder{*otherFileSystem}};
    addFile("src/gone.bmp");
    addFile("src/large.bmp", std::string(300'000, 'L'));
    // Six bytes, so the six written over them below replace them without changing the size.
    addFile("src/changed.bmp", "pixels");
    addFile("src/fits.bmp");
    showRows({"src/gone.bmp", "src/large.bmp", "src/changed.bmp", "src/fits.bmp"}, {0, 1, 2, 3});
    fs::remove(tree.root() / "src/gone.bmp");
    // Another program writes into the first file whose copy is placed, as its source is about
    // to be removed.
    bool written = false;
    SetBeforeSourceRemovalHook([this, &written] {
        // std::exchange sets the flag and returns its old value, so only the first call writes;
        // later removals go ahead untouched.
        if (!std::exchange(written, true)) {
            // Opened for reading and writing, the file is not truncated and its bytes are
            // overwritten in place.
            std::fstream(tree.root() / "src/changed.bmp",
                         std::ios::in | std::ios::out | std::ios::binary)
                << "PIXELS";
        }
    });

    {
        const TestSupport::FileSizeLimit limit(100'000);
        form().MoveSelectedFiles(target.root().string());
    }
    SetBeforeSourceRemovalHook({});

    // Both kinds of failure share one heading. The target copy keeps the earlier bytes, and the
    // changed source is kept.
    expectMessages({QStringLiteral("These file(s) were not moved, or copied but not removed:\n") +
                    PathToText(tree.path("src/gone.bmp")) + ": No such file or directory\n" +
                    PathToText(tree.path("src/large.bmp")) + ": File too large\n" +
                    PathToText(tree.path("src/changed.bmp")) + " (copied as " +
                    PathToText((target.root() / "changed.bmp").string()) +
                    "): it changed while it was copied"});
    EXPECT_EQ(TestSupport::NamesIn(target.root()),
              (std::set<std::string>{"changed.bmp", "fits.bmp"}));
    EXPECT_EQ(TestSupport::FileBytes(target.root() / "changed.bmp"), "pixels");
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "src/changed.bmp"), "PIXELS");
    EXPECT_EQ(TestSupport::NamesIn(tree.root() / "src"),
              (std::set<std::string>{"large.bmp", "changed.bmp"}));
    // Only the moved file's row stays selected, for the caller to remove.
    EXPECT_EQ(selectedRows(), std::vector<int>{3});
}

TEST_F(FileOperationsTest, CopyAndMoveOfABigFileLetTheWindowAnswerWhileItIsCopied)
{
    std::string bytes(1'000'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Bytes that vary along the file, so a block written in the wrong place would not compare
        // equal.
        bytes[i] = static_cast<char>(i * 131U >> 4);
    }
    addFile("src/big.bmp", bytes);
    const auto otherFileSystem = TestSupport::OtherFileSystemFolder();
    std::unique_ptr<TestSupport::SandboxTree> elsewhere;
    if (otherFileSystem) {
        elsewhere =
            std::make_unique<TestSupport::SandboxTree>(TestSupport::InFolder{*otherFileSystem});
    }
    tree.add("dst/");
    // A copy, then (where there is a second file system) a move that must copy.
    std::vector<std::pair<bool, fs::path>> transfers = {{false, tree.root() / "dst"}};
    if (elsewhere) {
        transfers.emplace_back(true, elsewhere->root());
    }
    for (const auto& [move, folder] : transfers) {
        const std::string label = move ? "move" : "copy";
        form().ListView1->Clear();
        showRows({"src/big.bmp"}, {0});
        int pumpsBeforeTheFileStands = 0;
        // Counts pumps made while the target name does not exist yet.
        SetPumpHook([&pumpsBeforeTheFileStands, target = folder / "big.bmp"] {
            pumpsBeforeTheFileStands += fs::exists(target) ? 0 : 1;
        });
        if (move) {
            form().MoveSelectedFiles(folder.string());
        } else {
            form().CopySelectedFiles(folder.string());
        }
        SetPumpHook({});

        // A million bytes are sixteen blocks of the copy, with fifteen pumps between them.
        EXPECT_GE(pumpsBeforeTheFileStands, 15) << label;
        EXPECT_EQ(TestSupport::FileBytes(folder / "big.bmp"), bytes) << label;
    }
    // The source is gone only when the move pass ran.
    EXPECT_EQ(fs::exists(tree.root() / "src/big.bmp"), !elsewhere);
}

TEST_F(FileOperationsTest, ProgressBarShowsFromThreeSelectedRowsAndEveryRowIsFollowedByAPump)
{
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"}) {
        addFile(std::string("src/") + name);
    }
    tree.add("dst/");
    const std::vector<std::string> rows = {"src/a.bmp", "src/b.bmp", "src/c.bmp", "src/d.bmp"};
    struct Case {
        std::initializer_list<int> selected;
        std::vector<PumpSight> sights;
    };
    // The maximum the bar has at rest, which a run that shows no bar leaves alone.
    const int restingMaximum = form().ProgressBar1->maximum();
    // Two selected rows: no bar at any of the four pumps. Three selected rows: the bar counts up
    // to 3 and holds at 2 through the unselected row 2.
    const Case cases[] = {
        {{0, 2}, std::vector<PumpSight>(4, {false, 0, restingMaximum})},
        {{0, 1, 3}, {{true, 1, 3}, {true, 2, 3}, {true, 2, 3}, {true, 3, 3}}},
    };
    for (const Case& c : cases) {
        form().ListView1->Clear();
        showRows(rows, c.selected);
        std::vector<PumpSight> sights;
        SetPumpHook([&] {
            const QProgressBar* bar = form().ProgressBar1;
            sights.push_back({bar->isVisible(), bar->value(), bar->maximum()});
        });
        form().CopySelectedFiles(tree.path("dst"));
        SetPumpHook({});

        EXPECT_EQ(sights, c.sights) << c.selected.size() << " selected";
        // Each run ends with the bar hidden and back at 0.
        EXPECT_FALSE(form().ProgressBar1->isVisible());
        EXPECT_EQ(form().ProgressBar1->value(), 0);
    }
}
