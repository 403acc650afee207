/*
 * Checks the folder tree of TVirtualExplorerTree and its FolderTreeModel: a top node holding the
 * home folder and "/", subfolders listed on demand, BrowseToPath resolving a path and selecting
 * it, RefreshTree rereading the file system, the Click and Change signals, unreadable folders and
 * expand arrows. Folders are built in a TestSupport::SandboxTree, where entries with a trailing
 * slash are folders. ShownTree shows a tree at a fixed size and gives helpers that list a node's
 * children, scroll to and click a node, and look for arrow pixels. Paths pass between tests and
 * model as file system bytes.
 */
#include "shell/TVirtualExplorerTree.h"
#include "shell/FolderTreeModel.h"
#include "shell/SubfolderPresence.h"
#include "shell/TVirtualExplorerTreeview.h"

#include "Sandbox.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct ShownTree {
    TVirtualExplorerTree tree;
    // Declared after tree so the tree and its model exist when the reference is bound.
    FolderTreeModel& model = *qobject_cast<FolderTreeModel*>(tree.model());

    ShownTree()
    {
        tree.resize(370, 329);
        tree.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    std::vector<std::string> ChildNames(const std::string& path)
    {
        const QModelIndex parent = model.IndexOfPath(path);
        // Children are listed on demand; fetching first makes rowCount count them all.
        if (model.canFetchMore(parent)) {
            model.fetchMore(parent);
        }
        std::vector<std::string> names;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            names.push_back(
                QFile::encodeName(model.index(row, 0, parent).data().toString()).toStdString());
        }
        return names;
    }

    bool IsExpanded(const std::string& path) { return tree.isExpanded(model.IndexOfPath(path)); }

    // The folder selected and opened, at the top of the view with its subfolders below.
    void ShowOpenAtTop(const std::string& path)
    {
        ASSERT_TRUE(tree.BrowseToPath(path));
        tree.scrollTo(model.IndexOfPath(path), QAbstractItemView::PositionAtTop);
    }

    // Whether anything is drawn in the room left of the node, where its expand arrow goes.
    bool ArrowDrawn(const QImage& viewport, const QModelIndex& index)
    {
        const QRect item = tree.visualRect(index);
        // The strip one indentation wide just left of the item's rectangle; any pixel in it that
        // is not the base colour counts as an arrow.
        const QRect room(item.left() - tree.indentation(), item.top(), tree.indentation(),
                         item.height());
        const QColor ground = tree.palette().color(QPalette::Base);
        for (int y = room.top(); y <= room.bottom(); ++y) {
            for (int x = room.left(); x <= room.right(); ++x) {
                if (viewport.pixelColor(x, y) != ground) {
                    return true;
                }
            }
        }
        return false;
    }

    void ClickAt(const QModelIndex& index)
    {
        // Scrolling first puts visualRect inside the viewport, which is the widget that takes the
        // mouse.
        tree.scrollTo(index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
    }
};

std::string HomePath()
{
    return QFile::encodeName(QDir::homePath()).toStdString();
}

} // namespace

TEST(ExplorerTree, TheTopNodeHoldsTheHomeFolderAndTheRootAndHasNoPath)
{
    ShownTree shown;
    // The one top-level row; it is expanded and holds home in row 0 and the root in row 1.
    const QModelIndex top = shown.model.TopIndex();
    EXPECT_EQ(shown.model.rowCount(), 1);
    EXPECT_TRUE(shown.tree.isExpanded(top));
    ASSERT_EQ(shown.model.rowCount(top), 2);
    EXPECT_EQ(shown.model.PathOf(shown.model.index(0, 0, top)), HomePath());
    EXPECT_EQ(shown.model.PathOf(shown.model.index(1, 0, top)), "/");

    EXPECT_EQ(shown.tree.SelectedPath(), "");
    // The top node can be selected, but having no path, it still gives an empty SelectedPath.
    shown.ClickAt(top);
    EXPECT_EQ(shown.tree.selectionModel()->selectedIndexes().size(), 1);
    EXPECT_EQ(shown.tree.SelectedPath(), "");
}

TEST(ExplorerTree, ListsSubfoldersOnlyHiddenOnesIncludedInNameOrder)
{
    const TestSupport::SandboxTree folders{"b/", "A/", ".hidden/", "c.bmp", "d/e/"};
    ShownTree shown;
    // Hidden folders are listed, the file c.bmp is not, and d is listed though it holds only a
    // folder.
    EXPECT_EQ(shown.ChildNames(folders.root().string()),
              (std::vector<std::string>{".hidden", "A", "b", "d"}));
}

TEST(ExplorerTree, BrowsingExpandsDownToTheFolderAndSelectsItAloneWithTheFocus)
{
    const TestSupport::SandboxTree folders{"a/b/c/", "x/"};
    ShownTree shown;
    shown.tree.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.tree));
    QSignalSpy clicks(&shown.tree, &TVirtualExplorerTree::Click);
    QSignalSpy changes(&shown.tree, &TVirtualExplorerTree::Change);

    ASSERT_TRUE(shown.tree.BrowseToPath(folders.path("x")));
    // Focus is cleared between the two browses, so the second must take the focus back itself.
    shown.tree.clearFocus();
    ASSERT_TRUE(shown.tree.BrowseToPath(folders.path("a/b/c")));

    EXPECT_EQ(shown.tree.SelectedPath(), folders.path("a/b/c"));
    EXPECT_EQ(shown.tree.selectionModel()->selectedIndexes().size(), 1);
    for (const char* level : {"a", "a/b", "a/b/c"}) {
        EXPECT_TRUE(shown.IsExpanded(folders.path(level))) << level;
    }
    // Opening a/b/c leaves x, opened by the first browse, expanded.
    EXPECT_TRUE(shown.IsExpanded(folders.path("x"))) << "the rest of the tree is not collapsed";
    EXPECT_TRUE(shown.tree.hasFocus());
    EXPECT_EQ(clicks.count(), 0);
    // There is one Change per browse and no Click, since no mouse was used.
    EXPECT_EQ(changes.count(), 2);
}

TEST(ExplorerTree, BrowsingTakesTheFileSystemsSpellingOfAPath)
{
    const TestSupport::SandboxTree folders{"a/b/"};
    ShownTree shown;
    const struct {
        std::string given;
        std::string selected;
    } cases[] = {
        {"/", "/"},
        {folders.path("a/b/"), folders.path("a/b")},
        {folders.root().string() + "//a/./b", folders.path("a/b")},
        {folders.path("a/b/.."), folders.path("a")},
        {HomePath(), HomePath()},
    };
    // Each spelling, with a trailing slash, a doubled slash, "." or "..", must select the folder
    // as the file system names it; "a/b/.." goes up to "a".
    for (const auto& item : cases) {
        ASSERT_TRUE(shown.tree.BrowseToPath(item.given)) << item.given;
        EXPECT_EQ(shown.tree.SelectedPath(), item.selected) << item.given;
    }
}

TEST(ExplorerTree, AFolderInTheHomeFolderIsFoundBeneathTheHomeNode)
{
    const std::string folder = HomePath() + "/Pictures";
    // Made in the real home folder, so it must be found under the home node rather than under "/".
    std::filesystem::create_directories(folder);
    ShownTree shown;
    ASSERT_TRUE(shown.tree.BrowseToPath(folder));
    const QModelIndex home = shown.model.index(0, 0, shown.model.TopIndex());
    // The folder's parent is the home node, row 0 beneath the top.
    EXPECT_EQ(shown.tree.currentIndex().parent(), home);
    std::filesystem::remove(folder);
}

TEST(ExplorerTree, APathThatNamesNoFolderChangesNothing)
{
    const TestSupport::SandboxTree folders{"a/", "b/", "file.bmp"};
    ShownTree shown;
    ASSERT_TRUE(shown.tree.BrowseToPath(folders.path("a")));
    QSignalSpy changes(&shown.tree, &TVirtualExplorerTree::Change);
    // A file, a missing folder, a path beneath one, a relative path and the empty string are all
    // refused.
    for (const std::string& path :
         {folders.path("file.bmp"), folders.path("missing"), folders.path("missing/b"),
          std::string("relative/a"), std::string()}) {
        EXPECT_FALSE(shown.tree.BrowseToPath(path)) << path;
    }
    EXPECT_EQ(shown.tree.SelectedPath(), folders.path("a"));
    // The earlier selection stays and no Change is raised.
    EXPECT_EQ(changes.count(), 0);
}

TEST(ExplorerTree, ANameThatIsNotTextKeepsItsBytes)
{
    // A name whose bytes are not valid text; SelectedPath must return exactly those bytes.
    const std::string name = "caf\xe9";
    const TestSupport::SandboxTree folders{name + "/"};
    ShownTree shown;
    ASSERT_TRUE(shown.tree.BrowseToPath(folders.path(name)));
    EXPECT_EQ(shown.tree.SelectedPath(), folders.path(name));
}

TEST(ExplorerTree, RefreshShowsNewAndRemovedFoldersAndKeepsExpandedNodesAndTheSelection)
{
    TestSupport::SandboxTree folders{"a/old/", "a/gone/", "b/"};
    ShownTree shown;
    // b is opened first; after the refresh it must still be expanded though the selection is
    // elsewhere.
    ASSERT_TRUE(shown.tree.BrowseToPath(folders.path("b")));
    ASSERT_TRUE(shown.tree.BrowseToPath(folders.path("a/old")));
    ASSERT_EQ(shown.ChildNames(folders.path("a")), (std::vector<std::string>{"gone", "old"}));
    folders.add("a/new/");
    folders.add("a/zz/");
    // After this, a holds new, old and zz on disk, while the model still lists gone and old.
    std::filesystem::remove(folders.root() / "a/gone");
    QSignalSpy changes(&shown.tree, &TVirtualExplorerTree::Change);

    shown.tree.RefreshTree();

    EXPECT_EQ(shown.ChildNames(folders.path("a")), (std::vector<std::string>{"new", "old", "zz"}));
    EXPECT_TRUE(shown.IsExpanded(folders.path("a")));
    EXPECT_TRUE(shown.IsExpanded(folders.path("b")));
    EXPECT_EQ(shown.tree.SelectedPath(), folders.path("a/old"));
    // The selected folder survives, so the refresh raises no Change.
    EXPECT_EQ(changes.count(), 0);
}

namespace {

struct GoneCase {
    // Labels the failure messages for the case.
    const char* what;
    std::vector<std::string> folders;
    // Relative to the sandbox, like the folders list.
    std::string selected;
    std::string removed;   // a folder removed, or renamed when renamedTo is given
    std::string renamedTo; // relative to the sandbox
    std::string expected;  // the folder selected afterwards; empty for the sandbox itself
};

} // namespace

// The selection goes straight up the path to the old one, never through a neighbour.
TEST(ExplorerTree, RefreshMovesTheSelectionOfAFolderThatIsGoneToTheNearestFolderOnItsPath)
{
    // In "its parent renamed", p/q/r is selected and p/q becomes p/t, so neither p/q/r nor p/q
    // exists and the selection goes to p, not to the new p/t or the neighbour p/s. In the first
    // case a1 is removed and the selection goes to the sandbox, not to a0 or a2.
    const GoneCase cases[] = {
        {"removed, between two neighbours", {"a0/", "a1/", "a2/"}, "a1", "a1", "", ""},
        {"renamed", {"p/a1/", "p/a2/"}, "p/a1", "p/a1", "p/a1x", "p"},
        {"its parent removed", {"p/q/r/", "p/s/"}, "p/q/r", "p/q", "", "p"},
        {"its parent renamed", {"p/q/r/", "p/s/"}, "p/q/r", "p/q", "p/t", "p"},
        {"two levels above removed", {"p/q/r/", "s/"}, "p/q/r", "p", "", ""},
    };
    for (const GoneCase& c : cases) {
        // A fresh sandbox and tree for each case, so the cases share no state.
        TestSupport::SandboxTree folders;
        for (const std::string& folder : c.folders) {
            folders.add(folder);
        }
        ShownTree shown;
        ASSERT_TRUE(shown.tree.BrowseToPath(folders.path(c.selected))) << c.what;
        if (c.renamedTo.empty()) {
            std::filesystem::remove_all(folders.root() / c.removed);
        } else {
            std::filesystem::rename(folders.root() / c.removed, folders.root() / c.renamedTo);
        }
        std::vector<std::string> selections;
        // Connected after the browse so only selections made by the refresh are recorded; exactly
        // one, the final one, shows that no folder was selected on the way.
        QObject::connect(&shown.tree, &TVirtualExplorerTree::Change,
                         [&] { selections.push_back(shown.tree.SelectedPath()); });

        shown.tree.RefreshTree();

        // An empty expected name means the sandbox root itself.
        const std::string expected =
            c.expected.empty() ? folders.root().string() : folders.path(c.expected);
        EXPECT_EQ(shown.tree.SelectedPath(), expected) << c.what;
        EXPECT_EQ(selections, std::vector<std::string>{expected}) << c.what;
    }
}

TEST(ExplorerTree, AFolderMadeSinceTheListingIsFoundWithoutARefresh)
{
    TestSupport::SandboxTree folders{"a/"};
    ShownTree shown;
    ASSERT_TRUE(shown.tree.BrowseToPath(folders.path("a")));
    // Made after a was listed; browsing must find them without RefreshTree.
    folders.add("a/new/deeper/");
    EXPECT_TRUE(shown.tree.BrowseToPath(folders.path("a/new/deeper")));
}

TEST(ExplorerTree, OnlyAMouseClickRaisesClickWhileEverySelectionRaisesChange)
{
    const TestSupport::SandboxTree folders{"a/", "b/", "c/"};
    ShownTree shown;
    ASSERT_TRUE(shown.tree.BrowseToPath(folders.path("a")));
    QSignalSpy clicks(&shown.tree, &TVirtualExplorerTree::Click);
    QSignalSpy changes(&shown.tree, &TVirtualExplorerTree::Change);
    std::string selectedAtClick;
    QObject::connect(&shown.tree, &TVirtualExplorerTree::Click,
                     [&] { selectedAtClick = shown.tree.SelectedPath(); });

    // Moving the selection from a to b by key raises Change but not Click.
    QTest::keyClick(&shown.tree, Qt::Key_Down);
    EXPECT_EQ(shown.tree.SelectedPath(), folders.path("b"));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(changes.count(), 1);

    shown.ClickAt(shown.model.IndexOfPath(folders.path("c")));
    EXPECT_EQ(clicks.count(), 1);
    // Click comes after the selection has moved, so its handler already sees c.
    EXPECT_EQ(selectedAtClick, folders.path("c"));
    EXPECT_EQ(changes.count(), 2);

    // A right click on a raises no Click.
    QTest::mouseClick(shown.tree.viewport(), Qt::RightButton, {},
                      shown.tree.visualRect(shown.model.IndexOfPath(folders.path("a"))).center());
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ExplorerTree, AnUnreadableFolderShowsNoChildren)
{
    const TestSupport::SandboxTree folders{"locked/inner/", "open/"};
    // owner_all without options replaces the permissions, leaving group and others no access to
    // locked.
    std::filesystem::permissions(folders.root() / "locked", std::filesystem::perms::owner_all);
    {
        const TestSupport::OrdinaryUserAccess ordinaryUser(folders.root());
        ShownTree shown;
        ASSERT_TRUE(shown.tree.BrowseToPath(folders.path("locked")));
        EXPECT_TRUE(shown.ChildNames(folders.path("locked")).empty());
        EXPECT_FALSE(shown.model.hasChildren(shown.model.IndexOfPath(folders.path("locked"))));
        // Nothing beneath locked can be browsed to, since locked cannot be listed.
        EXPECT_FALSE(shown.tree.BrowseToPath(folders.path("locked/inner")));
    }
    // Access is added back after the checks so the sandbox can be removed.
    std::filesystem::permissions(folders.root() / "locked", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

TEST(ExplorerTreeview, ANodeExpandsWhenItBecomesCurrent)
{
    const TestSupport::SandboxTree folders{"a/", "b/inner/"};
    TVirtualExplorerTreeview tree;
    tree.resize(370, 329);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    ASSERT_TRUE(tree.BrowseToPath(folders.path("a")));
    // From a, Down makes b current, and this tree view expands b as it does.
    QTest::keyClick(&tree, Qt::Key_Down);
    auto& model = *qobject_cast<FolderTreeModel*>(tree.model());
    EXPECT_EQ(tree.SelectedPath(), folders.path("b"));
    EXPECT_TRUE(tree.isExpanded(model.IndexOfPath(folders.path("b"))));
}

// An unopened folder shows an expand arrow only where there is something to open: a subfolder
// or a link to one. The file system is asked when the row is drawn.
TEST(ExplorerTree, AnUnopenedFolderShowsAnArrowOnlyWhenItHasASubfolder)
{
    TestSupport::SandboxTree folders{"files/a.bmp",    "empty/",       "parent/child/",
                                     "hidden/.inner/", "linked/",      "fileLinked/",
                                     "target.bmp",     "brokenLinked/"};
    // linked holds a link to a folder, fileLinked a link to a file, and brokenLinked a link to
    // nothing.
    std::filesystem::create_directory_symlink(folders.root() / "parent",
                                              folders.root() / "linked/toFolder");
    std::filesystem::create_symlink(folders.root() / "target.bmp",
                                    folders.root() / "fileLinked/toFile");
    std::filesystem::create_symlink(folders.root() / "missing",
                                    folders.root() / "brokenLinked/toNothing");
    ShownTree shown;
    shown.ShowOpenAtTop(folders.root().string());
    // One grab after opening the sandbox at the top, so every case's row is drawn in it.
    const QImage drawn = shown.tree.viewport()->grab().toImage();
    const struct {
        const char* folder;
        bool arrow;
    } cases[] = {{"files", false}, {"empty", false},      {"parent", true},       {"hidden", true},
                 {"linked", true}, {"fileLinked", false}, {"brokenLinked", false}};
    for (const auto& item : cases) {
        const QModelIndex node = shown.model.IndexOfPath(folders.path(item.folder));
        // Each folder is still unlisted, so its arrow must come from a separate presence check,
        // and ListingHasSubfolder must agree with it.
        EXPECT_TRUE(shown.model.canFetchMore(node)) << item.folder << " is not listed yet";
        EXPECT_EQ(shown.model.hasChildren(node), item.arrow) << item.folder;
        EXPECT_EQ(shown.ArrowDrawn(drawn, node), item.arrow) << item.folder;
        EXPECT_EQ(ListingHasSubfolder(folders.path(item.folder)), item.arrow) << item.folder;
    }
}

TEST(ExplorerTree, RefreshAsksAgainWhetherAnUnopenedFolderHasASubfolder)
{
    TestSupport::SandboxTree folders{"grows/", "shrinks/inner/"};
    ShownTree shown;
    shown.ShowOpenAtTop(folders.root().string());
    // Grabs the viewport afresh on each call so it sees the tree as it is drawn now.
    const auto arrow = [&](const char* folder) {
        const QImage drawn = shown.tree.viewport()->grab().toImage();
        return shown.ArrowDrawn(drawn, shown.model.IndexOfPath(folders.path(folder)));
    };
    ASSERT_FALSE(arrow("grows"));
    ASSERT_TRUE(arrow("shrinks"));
    folders.add("grows/new/");
    // grows now has a subfolder and shrinks has none.
    std::filesystem::remove(folders.root() / "shrinks/inner");

    shown.tree.RefreshTree();

    // The refresh asks the file system again for both unopened folders.
    EXPECT_TRUE(arrow("grows"));
    EXPECT_FALSE(arrow("shrinks"));
}
