/*
 * Drives the folder chooser as a modal dialog opened from the main window, over real folder trees
 * made in a sandbox. DirectoryPath is the dialog's own current folder, and LastDirectory is the
 * folder the main unit remembers and opens the next showing at. WhileShown queues the user's steps
 * before the call that opens the dialog modally and blocks, so steps always run inside the shown
 * dialog. The tests cover which actions change the chosen folder, folder creation, and the main
 * window's search state.
 */
#include "DirectoryDialogUnit.h"
#include "MainWindowFixture.h"

#include "shell/FolderTreeModel.h"

#include "Sandbox.h"

#include <QApplication>
#include <QEnterEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

using DirectoryDialogUnit::DirectoryPath;
using MainUnit::LastDirectory;

namespace {

class DirectoryDialogTest : public MainWindowTest {
  protected:
    TDirectoryDialogForm& dialog() { return *DirectoryDialogUnit::DirectoryDialogForm; }

    // Runs the user's steps inside the next modal showing of the dialog; the steps end it.
    void WhileShown(const std::function<void()>& steps)
    {
        // The timer has no context object, so it fires in whatever event loop runs next, which is
        // the dialog's modal loop.
        QTimer::singleShot(0, [this, steps] {
            steps();
            if (dialog().isVisible()) {
                ADD_FAILURE() << "the steps left the dialog open";
                // Closing the dialog keeps a failing test from hanging in the modal loop.
                dialog().done(2);
            }
        });
    }

    void ClickDirectory(const std::function<void()>& steps)
    {
        // The steps must be queued before the click, because the click does not return until the
        // dialog closes.
        WhileShown(steps);
        QTest::mouseClick(child("bt_Directory"), Qt::LeftButton);
    }

    // A copy or move command's choice of its target folder.
    bool ChooseTarget(const std::function<void()>& steps)
    {
        WhileShown(steps);
        // The copy or move choice opens at LastDirectory and returns whether the user chose a
        // folder.
        return form().ChooseDirectory(LastDirectory);
    }

    void Press(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Straight to the dialog's window: the main window lies under it, and the pointer of the
    // test platform would find that one first.
    void PointAt(QWidget* widget)
    {
        QTest::mouseMove(dialog().windowHandle(),
                         widget->mapTo(&dialog(), widget->rect().center()));
    }

    void ClickFolder(const std::string& path)
    {
        TVirtualExplorerTreeview* tree = dialog().DirectTree;
        // IndexOfPath gives an invalid index for a path the model does not hold, which stops this
        // helper only.
        const QModelIndex node = qobject_cast<FolderTreeModel*>(tree->model())->IndexOfPath(path);
        ASSERT_TRUE(node.isValid()) << path;
        for (QModelIndex level = node.parent(); level.isValid(); level = level.parent()) {
            // Collapsed ancestors would leave the node with no visible rectangle to click.
            tree->expand(level);
        }
        // Scrolling first puts the node's centre inside the viewport before the click.
        tree->scrollTo(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
    }

    void CreateFolder(const QString& name)
    {
        dialog().Edit1->setText(name);
        Press(dialog().bt_CreateFolder);
    }

    std::string Selected() { return dialog().DirectTree->SelectedPath(); }

    // A result row, a status text and a walk's path, all of which "Directory" clears.
    void FillResults()
    {
        form().ListView1->AddListItem();
        form().Label4->setCaption(QStringLiteral("Search is over"));
        // "Directory" must clear each of the three things filled here.
        MainUnit::FoundPaths->push_back("/some.bmp");
    }

    void ExpectNewSearch()
    {
        EXPECT_EQ(form().ListView1->ListItemCount(), 0);
        EXPECT_EQ(form().Label4->Caption(), QStringLiteral("New search"));
        EXPECT_TRUE(MainUnit::FoundPaths->empty());
    }

    QString FolderDisplay() { return form().DirectoryEdit->Caption(); }
};

} // namespace

TEST_F(DirectoryDialogTest, FirstUseOpensWithNoFolderAndOkWithoutAClickGivesTheEmptyText)
{
    FillResults();
    std::string openedWith = "unset";
    ClickDirectory([&] {
        openedWith = DirectoryPath;
        EXPECT_EQ(dialog().Edit1->text(), QStringLiteral("My New Folder"));
        Press(dialog().bt_Ok);
    });
    EXPECT_EQ(openedWith, "");
    // With no folder remembered, the dialog opens at the empty path, and Ok passes that on
    // unchanged.
    EXPECT_EQ(LastDirectory, "");
    EXPECT_EQ(FolderDisplay(), "");
    ExpectNewSearch();
}

TEST_F(DirectoryDialogTest, OkWithoutAClickGivesTheFolderOpenedAtAndStartsANewSearch)
{
    const TestSupport::SandboxTree folders{"a/", "b/"};
    LastDirectory = folders.path("a");
    FillResults();
    ClickDirectory([&] {
        EXPECT_EQ(Selected(), folders.path("a"));
        // The folder tree starts with focus, so keys go to it at once.
        EXPECT_EQ(dialog().focusWidget(), dialog().DirectTree);
        Press(dialog().bt_Ok);
    });
    EXPECT_EQ(LastDirectory, folders.path("a"));
    EXPECT_EQ(FolderDisplay(), QString::fromStdString(folders.path("a")));
    ExpectNewSearch();
}

// The folder last chosen is removed or renamed, or its parent is, while the dialog is hidden:
// the next showing selects the nearest folder on its path, never a neighbour, and "Ok" without
// a click still gives the folder the dialog was opened at.
TEST_F(DirectoryDialogTest, AShowingAfterTheChosenFolderWentSelectsTheNearestFolderOnItsPath)
{
    const std::pair<std::string, std::string> gone[] = {
        {"p/a1", ""}, {"p/a1", "p/a1x"}, {"p", ""}, {"p", "q"}};
    for (const auto& [removed, renamedTo] : gone) {
        const TestSupport::SandboxTree folders{"p/a0/", "p/a1/", "p/a2/"};
        LastDirectory = folders.path("p/a1");
        // This first showing only records p/a1 as chosen. The folder is then changed while the
        // dialog is hidden.
        ClickDirectory([&] { Press(dialog().bt_Ok); });
        if (renamedTo.empty()) {
            std::filesystem::remove_all(folders.root() / removed);
        } else {
            std::filesystem::rename(folders.root() / removed, folders.root() / renamedTo);
        }
        // With p gone, the nearest remaining folder on the path is the sandbox root. Otherwise it
        // is p, never a0 or a2 beside a1.
        const std::string expected = removed == "p" ? folders.root().string() : folders.path("p");
        ClickDirectory([&] {
            EXPECT_EQ(Selected(), expected) << removed << " -> " << renamedTo;
            Press(dialog().bt_Ok);
        });
        // Ok without a click still gives the remembered path, even though that folder no longer
        // exists.
        EXPECT_EQ(LastDirectory, folders.path("p/a1")) << removed << " -> " << renamedTo;
    }
}

TEST_F(DirectoryDialogTest, OnlyAMouseClickTakesTheSelectionOver)
{
    const TestSupport::SandboxTree folders{"a/", "b/", "c/"};
    LastDirectory = folders.path("a");
    ClickDirectory([&] {
        // The keys move the tree's selection but not DirectoryPath, which only a mouse click
        // updates.
        QTest::keyClick(dialog().DirectTree, Qt::Key_Down);
        EXPECT_EQ(Selected(), folders.path("b"));
        EXPECT_EQ(DirectoryPath, folders.path("a"));
        Press(dialog().bt_Ok);
    });
    EXPECT_EQ(LastDirectory, folders.path("a"));

    ClickDirectory([&] {
        ClickFolder(folders.path("c"));
        EXPECT_EQ(DirectoryPath, folders.path("c"));
        // Moving up by key after the click is ignored, so c stays the result.
        QTest::keyClick(dialog().DirectTree, Qt::Key_Up);
        Press(dialog().bt_Ok);
    });
    EXPECT_EQ(LastDirectory, folders.path("c"));
    EXPECT_EQ(FolderDisplay(), QString::fromStdString(folders.path("c")));
}

TEST_F(DirectoryDialogTest, ClickOnTheTopNodeGivesTheEmptyText)
{
    const TestSupport::SandboxTree folders{"a/"};
    LastDirectory = folders.path("a");
    ClickDirectory([&] {
        ClickFolder(folders.path("a"));
        TVirtualExplorerTreeview* tree = dialog().DirectTree;
        const QModelIndex top = qobject_cast<FolderTreeModel*>(tree->model())->TopIndex();
        tree->scrollTo(top);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(top).center());
        Press(dialog().bt_Ok);
    });
    // The top node stands for no folder, so the result is the empty text.
    EXPECT_EQ(LastDirectory, "");
    EXPECT_EQ(FolderDisplay(), "");
}

TEST_F(DirectoryDialogTest, CancelAndQuitChangeNothingWhileAFolderMadeMeanwhileStays)
{
    for (const char* button : {"bt_Cancel", "bt_Exit"}) {
        const TestSupport::SandboxTree folders{"a/", "b/"};
        LastDirectory = folders.path("a");
        form().DirectoryEdit->setCaption(QStringLiteral("shown before"));
        FillResults();
        ClickDirectory([&] {
            ClickFolder(folders.path("b"));
            CreateFolder(QStringLiteral("made"));
            // Cancel and the Exit button are tried in turn on fresh trees.
            Press(dialog().findChild<QWidget*>(button));
        });
        EXPECT_EQ(LastDirectory, folders.path("a")) << button;
        EXPECT_EQ(FolderDisplay(), QStringLiteral("shown before")) << button;
        EXPECT_EQ(form().ListView1->ListItemCount(), 1) << button;
        EXPECT_EQ(form().Label4->Caption(), QStringLiteral("Search is over")) << button;
        // A folder made during the showing is not undone by cancelling.
        EXPECT_TRUE(std::filesystem::is_directory(folders.path("b/made"))) << button;
        // Clearing the list lets the next pass see exactly the one row it adds.
        form().ListView1->Clear();
    }
}

TEST_F(DirectoryDialogTest, CreateFolderMakesTheFolderUnderTheCurrentOneAndSelectsIt)
{
    const TestSupport::SandboxTree folders{"Scans/", "Scans/Old/"};
    const struct {
        QString name;
        std::string made;     // relative to the sandbox
        std::string selected; // relative to the sandbox
    } cases[] = {
        {"My New Folder", "Scans/My New Folder", "Scans/My New Folder"},
        {"Year/Month", "Scans/Year/Month", "Scans/Year/Month"},
        {"Old", "Scans/Old", "Scans/Old"},
        {"", "Scans/", "Scans"},
    };
    for (const auto& item : cases) {
        LastDirectory = folders.path("Scans");
        std::string selectedAfter;
        ClickDirectory([&] {
            CreateFolder(item.name);
            selectedAfter = Selected();
            Press(dialog().bt_Ok);
        });
        EXPECT_TRUE(std::filesystem::is_directory(folders.path(item.made))) << item.made;
        EXPECT_EQ(LastDirectory, folders.path(item.made)) << item.made;
        EXPECT_EQ(selectedAfter, folders.path(item.selected)) << item.made;
    }
    // An existing name made nothing new inside it.
    EXPECT_TRUE(std::filesystem::is_empty(folders.path("Scans/Old")));
}

TEST_F(DirectoryDialogTest, CreateFolderUnderTheRootPutsOneSeparatorBetween)
{
    // The process id keeps the name from clashing with another run's leftover folder.
    const std::string name = "orvane-made-" + std::to_string(::getpid());
    LastDirectory = "/";
    std::string selectedAfter;
    ClickDirectory([&] {
        CreateFolder(QString::fromStdString(name));
        selectedAfter = Selected();
        Press(dialog().bt_Ok);
    });
    // The result joins "/" and the name with a single separator, whether or not the folder could
    // be made.
    EXPECT_EQ(LastDirectory, "/" + name);
    // Making a folder at the root may fail for lack of rights, so the selection is checked, and
    // the folder removed, only when it was made.
    if (std::filesystem::is_directory("/" + name)) {
        EXPECT_EQ(selectedAfter, "/" + name);
        std::filesystem::remove("/" + name);
    }
}

TEST_F(DirectoryDialogTest, CreateFolderWithoutAFolderDoesNothing)
{
    const TestSupport::SandboxTree folders;
    ClickDirectory([&] {
        // With no current folder, even an absolute name makes nothing.
        CreateFolder(QString::fromStdString(folders.path("elsewhere")));
        EXPECT_EQ(DirectoryPath, "");
        Press(dialog().bt_Ok);
    });
    EXPECT_FALSE(std::filesystem::exists(folders.path("elsewhere")));
    EXPECT_EQ(LastDirectory, "");
}

TEST_F(DirectoryDialogTest, AFolderThatCannotBeMadeIsStillReturned)
{
    const TestSupport::SandboxTree folders{"locked/"};
    // locked is left readable and enterable but not writable, so no folder can be made inside it.
    std::filesystem::permissions(
        folders.root() / "locked",
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
            std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    LastDirectory = folders.path("locked");
    {
        // The creation is tried while the ordinary user's access is in force.
        const TestSupport::OrdinaryUserAccess ordinaryUser(folders.root());
        std::string selectedAfter;
        ClickDirectory([&] {
            CreateFolder(QStringLiteral("new"));
            selectedAfter = Selected();
            Press(dialog().bt_Ok);
        });
        // The failed creation leaves the selection on locked.
        EXPECT_EQ(selectedAfter, folders.path("locked"));
    }
    // The new folder's path is still returned even though the folder was never made.
    EXPECT_EQ(LastDirectory, folders.path("locked/new"));
    EXPECT_FALSE(std::filesystem::exists(folders.path("locked/new")));
    // Owner write access is restored after the test.
    std::filesystem::permissions(folders.root() / "locked", std::filesystem::perms::owner_all);
}

TEST_F(DirectoryDialogTest, ATargetChosenForACopyIsWhereTheNextChoiceOpensButNotTheSearchFolder)
{
    const TestSupport::SandboxTree folders{"search/", "target/"};
    LastDirectory = folders.path("search");
    ClickDirectory([&] { Press(dialog().bt_Ok); });

    EXPECT_TRUE(ChooseTarget([&] {
        ClickFolder(folders.path("target"));
        Press(dialog().bt_Ok);
    }));
    EXPECT_EQ(LastDirectory, folders.path("target"));
    // Choosing a copy target moves LastDirectory but leaves the search folder shown in
    // DirectoryEdit.
    EXPECT_EQ(FolderDisplay(), QString::fromStdString(folders.path("search")));

    // Cancel returns false and keeps the earlier target. The next choice opened at that target, as
    // the check inside the steps shows.
    EXPECT_FALSE(ChooseTarget([&] {
        EXPECT_EQ(Selected(), folders.path("target"));
        ClickFolder(folders.path("search"));
        Press(dialog().bt_Cancel);
    }));
    EXPECT_EQ(LastDirectory, folders.path("target"));
}

TEST_F(DirectoryDialogTest, TheDialogShowsItsTitleTextsAndButtonsAtRest)
{
    dialog().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    EXPECT_EQ(dialog().ToolsPanel->Caption(), QStringLiteral("Select a Directory"));
    EXPECT_EQ(
        dialog().Label1->text(),
        QStringLiteral("To create a new folder, enter the new folder name and click New Folder."));
    EXPECT_EQ(dialog().Edit1->text(), QStringLiteral("My New Folder"));
    EXPECT_EQ(dialog().bt_Ok->Caption(), QStringLiteral("Ok"));
    EXPECT_EQ(dialog().bt_Cancel->Caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog().bt_CreateFolder->Caption(), QStringLiteral("Create Folder"));
    EXPECT_FALSE(dialog().bt_Exit->ShowCaption());
    EXPECT_FALSE(dialog().bt_Exit->Glyph().isNull());
    EXPECT_EQ(dialog().bt_Exit->toolTip(), QStringLiteral("Quit"));
    for (TLMDPanelFill* panel :
         {dialog().OKPanel, dialog().CancelPanel, dialog().CreateFolderPanel}) {
        EXPECT_TRUE(panel->Transparent()) << panel->objectName().toStdString();
    }
    // The dialog was shown without a modal loop, so done() is called directly to hide it.
    dialog().done(2);
}

TEST_F(DirectoryDialogTest, HoverTurnsTheButtonsPanelOpaqueAndItsCaptionBold)
{
    ClickDirectory([&] {
        // The pointer starts on the label, away from every button, so each panel begins at rest.
        PointAt(dialog().Label1);
        const std::pair<TLMDSpeedButton*, TLMDPanelFill*> pairs[] = {
            {dialog().bt_Ok, dialog().OKPanel},
            {dialog().bt_Cancel, dialog().CancelPanel},
            {dialog().bt_CreateFolder, dialog().CreateFolderPanel},
        };
        for (const auto& [button, panel] : pairs) {
            const std::string name = button->objectName().toStdString();
            PointAt(button);
            EXPECT_FALSE(panel->Transparent()) << name;
            EXPECT_TRUE(button->font().bold()) << name;
            PointAt(dialog().Label1);
            EXPECT_TRUE(panel->Transparent()) << name;
            EXPECT_FALSE(button->font().bold()) << name;
        }
        Press(dialog().bt_Cancel);
    });
}

TEST_F(DirectoryDialogTest, ButtonsAreAtRestAtTheNextShowing)
{
    // Each pass uses a pointer to member to pick bt_Ok or bt_Cancel on the dialog.
    for (const auto button : {&TDirectoryDialogForm::bt_Ok, &TDirectoryDialogForm::bt_Cancel}) {
        // Pressed with the pointer over it, so the dialog goes away under the pointer.
        ClickDirectory([&] {
            // A direct enter event lights the button's panel without moving the test pointer.
            QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
            QApplication::sendEvent(dialog().*button, &enter);
            EXPECT_FALSE(dialog().OKPanel->Transparent() && dialog().CancelPanel->Transparent());
            Press(dialog().*button);
        });
        ClickDirectory([&] {
            // The next showing must start with both panels transparent and both captions not bold.
            for (TLMDPanelFill* panel : {dialog().OKPanel, dialog().CancelPanel}) {
                EXPECT_TRUE(panel->Transparent()) << panel->objectName().toStdString();
            }
            EXPECT_FALSE(dialog().bt_Ok->font().bold());
            EXPECT_FALSE(dialog().bt_Cancel->font().bold());
            Press(dialog().bt_Cancel);
        });
    }
}

TEST_F(DirectoryDialogTest, DragOnTheTitlePanelMovesTheDialog)
{
    dialog().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    QWidget* title = dialog().ToolsPanel;
    const QPoint start = dialog().pos();
    // A move of (30, 15) within the title panel must shift the dialog by exactly that much.
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(title, QPoint(130, 25));
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(130, 25));
    EXPECT_EQ(dialog().pos(), start + QPoint(30, 15));
    EXPECT_FALSE(DirectoryDialogUnit::Drag.DragActive);
    // Neither the dialog's drag state nor the main window's may stay active after the release.
    EXPECT_FALSE(MainUnit::Drag.DragActive);
    dialog().done(2);
}

TEST_F(DirectoryDialogTest, ASearchFolderWhoseNameIsNotUtf8IsSearchedByItsOwnBytes)
{
    // The folder name holds a byte that is not valid UTF-8.
    const std::string latin1 = "caf\xe9";
    const TestSupport::SandboxTree folders{latin1 + "/a.bmp", "target/"};
    LastDirectory = folders.path(latin1);
    ClickDirectory([&] { Press(dialog().bt_Ok); });
    // Button 1 of the search-type group is chosen before searching.
    QTest::mouseClick(form().rg_FindFiles->Button(1), Qt::LeftButton);

    // Also after a copy's target has become the folder the chooser remembers.
    for (const bool afterTargetChoice : {false, true}) {
        if (afterTargetChoice) {
            // The second pass first moves LastDirectory to target. The search must still walk the
            // chosen search folder.
            ASSERT_TRUE(ChooseTarget([&] {
                ClickFolder(folders.path("target"));
                Press(dialog().bt_Ok);
            }));
        }
        QTest::mouseClick(form().bt_Find, Qt::LeftButton);
        ASSERT_EQ(form().ListView1->ListItemCount(), 1) << afterTargetChoice;
        // The single result row shows the file's path with the folder name's original bytes.
        EXPECT_EQ(form().ListView1->ItemCaption(0), folders.path(latin1 + "/a.bmp"))
            << afterTargetChoice;
    }
}
