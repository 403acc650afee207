/*
 * Exercises the image file dialog on its own: listing a folder's bitmaps, previewing the selected
 * row, opening and cancelling, moving files to the trash, making folders, re-reading the folder
 * tree at each showing, dragging by the title, hover effects and the save part. The fixture builds
 * the dialog as start-up does and points its tree at a sandbox folder. It installs hooks that
 * record message texts and trash questions instead of showing them, and removes the hooks on
 * teardown. ShowAt shows the dialog non-modally. ShowModallyAnd runs steps inside the modal loop
 * and reports the modal result. Results are read from the widgets and from the unit's globals such
 * as CurrentImagePath and OpenedImagePath.
 */
#include "SaveDialogUnit.h"

#include "application/Application.h"
#include "application/TrashConfirmation.h"
#include "rtl/PathText.h"
#include "shell/FolderTreeModel.h"

#include "BmpWriter.h"
#include "Sandbox.h"

#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace SaveDialogUnit;
using TestSupport::Filled;
using TestSupport::SandboxTree;
using TestSupport::WriteBmp;

namespace {

// The dialog as start-up makes it, a folder of pictures to point its tree at, and the
// message boxes and trash questions it raises, answered in place of the user.
class SaveDialogTest : public ::testing::Test {
  protected:
    TSaveDialogForm dialog;
    SandboxTree folder;
    std::vector<QString> messages;
    std::vector<QString> trashQuestions;
    // The answer the trash hook gives: true confirms each move, and a test sets it to false to
    // decline.
    bool trashAnswer = true;

    SaveDialogTest()
    {
        ApplicationDetail::RaiseCreate(&dialog);
        // Each message is stored rather than shown. Each trash question is stored and answered
        // with trashAnswer, which is read at call time, so a test can change it after
        // construction.
        SetMessageBoxHook([this](const QString& text) { messages.push_back(text); });
        SetTrashConfirmationHook([this](const QString& question) {
            trashQuestions.push_back(question);
            return trashAnswer;
        });
    }

    ~SaveDialogTest() override
    {
        // Empty functions clear the hooks, since both lambdas capture this fixture, which is about
        // to be destroyed.
        SetMessageBoxHook({});
        SetTrashConfirmationHook({});
    }

    // Writes a bitmap filled with one colour, 2 x 3 unless a size is given.
    void AddPicture(const std::string& name, int width = 2, int height = 3)
    {
        WriteBmp(folder.root() / name, Filled(width, height, 0x336699));
    }

    std::string Folder() const { return folder.root().string(); }
    std::string InFolder(const std::string& name) const { return Folder() + "/" + name; }

    // Selects the folder in the tree and shows the dialog as the caller does (open part only).
    void ShowAt(const std::string& path)
    {
        ASSERT_TRUE(dialog.ExplorerTree1->BrowseToPath(path));
        // 352 is the dialog's height when only its open part is shown.
        dialog.resize(dialog.width(), 352);
        dialog.show();
        // A failed ASSERT here only returns from this helper, not from the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Shows the dialog modally, runs the steps inside the modal loop and returns the modal
    // result, or nothing when the steps left the dialog open (the test then closes it).
    std::optional<int> ShowModallyAnd(const std::function<void()>& steps)
    {
        // After the steps, the dialog still being visible means they did not close it. done(2)
        // then ends the modal loop so ShowFormModal returns, and the optional reports nothing
        // instead of that forced result.
        bool stayedOpen = true;
        const auto run = [&] {
            steps();
            stayedOpen = dialog.isVisible();
            if (stayedOpen) {
                dialog.done(2);
            }
        };
        // The steps start once the show handler, which lets pending events through, is done.
        QObject::connect(
            &dialog, &TForm::Show, &dialog, [&] { QTimer::singleShot(0, &dialog, run); },
            Qt::SingleShotConnection);
        const int result = ShowFormModal(&dialog);
        return stayedOpen ? std::nullopt : std::optional<int>(result);
    }

    // The list box's item texts in display order.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog.ListBox1->Count(); ++i) {
            rows.push_back(dialog.ListBox1->Item(i));
        }
        return rows;
    }

    // Clicks the centre of the row in the viewport, so the dialog's own click handling runs.
    void ClickRow(int row)
    {
        TListBox* list = dialog.ListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    void Hover(QWidget* widget) { QTest::mouseMove(widget, widget->rect().center()); }

    // The tree's model as FolderTreeModel, whose IndexOfPath maps a path to its node.
    FolderTreeModel& TreeModel() const
    {
        return *qobject_cast<FolderTreeModel*>(dialog.ExplorerTree1->model());
    }

    std::vector<std::string> SubfolderNames(const std::string& path) const
    {
        const QModelIndex node = TreeModel().IndexOfPath(path);
        std::vector<std::string> names;
        for (int row = 0; row < TreeModel().rowCount(node); ++row) {
            // Node texts are turned back into paths so they compare with plain std::string names.
            names.push_back(PathFromText(TreeModel().index(row, 0, node).data().toString()));
        }
        return names;
    }

    bool IsExpanded(const std::string& path) const
    {
        return dialog.ExplorerTree1->isExpanded(TreeModel().IndexOfPath(path));
    }
};

} // namespace

TEST_F(SaveDialogTest, AnEmptyFolderShowsTheNoFilesPanelAndOpenStaysOpen)
{
    // A non-empty earlier choice lets the test see that Open on an empty folder leaves it
    // untouched.
    OpenedImagePath = "/earlier/choice.bmp";
    ShowAt(Folder());
    EXPECT_TRUE(dialog.Panel2->isVisible());
    EXPECT_EQ(dialog.Panel2->Caption(), "No supported files in the selected folder");
    EXPECT_EQ(dialog.Label7->text(), "Files Count: 0");
    // With no file in the folder, the path label shows the folder with a trailing slash, and the
    // file name and size labels stay blank.
    EXPECT_EQ(dialog.Label4->text().toStdString(), Folder() + "/");
    EXPECT_EQ(dialog.Label6->text(), "");
    EXPECT_EQ(dialog.Label10->text(), "");
    EXPECT_TRUE(dialog.FileImage->HasNoImage());
    dialog.hide();

    // Open with nothing to open keeps the dialog up, so the helper closes it and returns nullopt.
    EXPECT_EQ(ShowModallyAnd([&] { dialog.bt_OpenImage->click(); }), std::nullopt);
    EXPECT_EQ(OpenedImagePath, "/earlier/choice.bmp");
}

TEST_F(SaveDialogTest, ListsTheBitmapNamesSortedWithoutHiddenEntriesAndPreviewsTheFirst)
{
    // The expected rows follow from these files. The sort and the extension match ignore case, so
    // a.BMP comes first. c.bmp.jpg is left out by its last extension, the hidden .d.bmp is left
    // out, and the folder named e.bmp is listed as a row.
    AddPicture("b.bmp");
    AddPicture("a.BMP", 4, 5);
    AddPicture("c.bmp.jpg");
    AddPicture(".d.bmp");
    folder.add("e.bmp/");
    ShowAt(Folder());

    EXPECT_EQ(Rows(), (std::vector<std::string>{"a.BMP", "b.bmp", "e.bmp"}));
    // The count includes the folder row, so it is 3.
    EXPECT_EQ(ImageFileCount, 3);
    EXPECT_EQ(dialog.Label7->text(), "Files Count: 3");
    EXPECT_FALSE(dialog.Panel2->isVisible());
    EXPECT_EQ(dialog.ListBox1->ItemIndex(), 0);
    EXPECT_EQ(CurrentImagePath, InFolder("a.BMP"));
    EXPECT_EQ(dialog.Label4->text().toStdString(), InFolder("a.BMP"));
    EXPECT_EQ(dialog.Label10->text(), "a.BMP");
    EXPECT_EQ(dialog.Label6->text(), "Width: 4; Height: 5");
    EXPECT_FALSE(dialog.FileImage->HasNoImage());
    EXPECT_TRUE(messages.empty());
}

TEST_F(SaveDialogTest, AnEntryThatCannotBePreviewedIsReportedAndStillNamed)
{
    AddPicture("a.bmp", 4, 5);
    folder.add("e.bmp/");
    folder.add("z.bmp", "not a picture");
    ShowAt(Folder());

    // Rows 1 and 2 are the folder e.bmp and the non-picture z.bmp. Each click raises exactly one
    // message naming the full path and makes that path current. The name and size labels keep
    // a.bmp's values, while the preview is blanked.
    for (const int row : {1, 2}) {
        messages.clear();
        ClickRow(row);
        const std::string path = InFolder(dialog.ListBox1->Item(row));
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_TRUE(messages.front().contains(QString::fromStdString(path)))
            << messages.front().toStdString();
        EXPECT_EQ(CurrentImagePath, path);
        EXPECT_EQ(dialog.Label4->text().toStdString(), path);
        EXPECT_EQ(dialog.Label10->text(), "a.bmp");
        EXPECT_EQ(dialog.Label6->text(), "Width: 4; Height: 5");
        EXPECT_TRUE(dialog.FileImage->HasNoImage());
    }
}

TEST_F(SaveDialogTest, TheKeyboardPreviewsEachRowItMovesTo)
{
    AddPicture("a.bmp");
    // 640 x 480 makes the size label clearly differ from row 0's 2 x 3. Key_Down moves to row 1
    // and previews it without a click.
    AddPicture("b.bmp", 640, 480);
    ShowAt(Folder());
    dialog.ListBox1->setFocus();
    QTest::keyClick(dialog.ListBox1, Qt::Key_Down);
    EXPECT_EQ(CurrentImagePath, InFolder("b.bmp"));
    EXPECT_EQ(dialog.Label10->text(), "b.bmp");
    EXPECT_EQ(dialog.Label6->text(), "Width: 640; Height: 480");
}

TEST_F(SaveDialogTest, OpenHandsOutTheSelectedRowOfTheSortedList)
{
    AddPicture("c.bmp");
    AddPicture("A.bmp");
    AddPicture("b.bmp");
    ASSERT_TRUE(dialog.ExplorerTree1->BrowseToPath(Folder()));
    // The sort ignores case, so c.bmp is row 2 after A.bmp and b.bmp. Open ends the modal loop
    // with result 6.
    EXPECT_EQ(ShowModallyAnd([&] {
                  ClickRow(2);
                  QTest::mouseClick(dialog.bt_OpenImage, Qt::LeftButton);
              }),
              6);
    EXPECT_EQ(OpenedImagePath, InFolder("c.bmp"));
    // The widget is grabbed after the dialog closed; a white centre shows that the preview was
    // cleared.
    const QImage preview = dialog.FileImage->grab().toImage();
    EXPECT_EQ(preview.pixelColor(preview.rect().center()), QColor(Qt::white))
        << "the preview is blanked at every end";

    // Reopened, the dialog shows the same folder with its first row; Cancel and Exit give 2
    // and leave the earlier result alone.
    EXPECT_EQ(ShowModallyAnd([&] {
                  // Checked inside the loop of the second showing, before Cancel is pressed.
                  EXPECT_EQ(dialog.ExplorerTree1->SelectedPath(), Folder());
                  EXPECT_EQ(dialog.ListBox1->ItemIndex(), 0);
                  EXPECT_EQ(CurrentImagePath, InFolder("A.bmp"));
                  QTest::mouseClick(dialog.bt_CancelOpen, Qt::LeftButton);
              }),
              2);
    // Exit, like Cancel, gives 2 and keeps OpenedImagePath from the earlier Open.
    EXPECT_EQ(ShowModallyAnd([&] { QTest::mouseClick(dialog.bt_Exit, Qt::LeftButton); }), 2);
    EXPECT_EQ(OpenedImagePath, InFolder("c.bmp"));
}

TEST_F(SaveDialogTest, EachShowingReadsTheTreeAgainKeepingWhatIsExpandedAndSelected)
{
    folder.add("a/gone/");
    folder.add("a/kept/");
    folder.add("b/inner/");
    AddPicture("b/inner/picture.bmp");
    ShowAt(InFolder("a"));
    // b is expanded by hand before b/inner is selected, so both a and b are expanded before the
    // dialog hides.
    dialog.ExplorerTree1->expand(TreeModel().IndexOfPath(InFolder("b")));
    ASSERT_TRUE(dialog.ExplorerTree1->BrowseToPath(InFolder("b/inner")));
    dialog.hide();

    // While hidden, a/gone is removed and a/new is added. The next showing must rebuild a's
    // children to kept and new.
    std::filesystem::remove(folder.root() / "a/gone");
    folder.add("a/new/");
    dialog.show();

    EXPECT_EQ(SubfolderNames(InFolder("a")), (std::vector<std::string>{"kept", "new"}));
    EXPECT_TRUE(IsExpanded(InFolder("a")));
    EXPECT_TRUE(IsExpanded(InFolder("b")));
    EXPECT_EQ(dialog.ExplorerTree1->SelectedPath(), InFolder("b/inner"));
    EXPECT_EQ(CurrentImagePath, InFolder("b/inner/picture.bmp"));
    dialog.hide();

    // The selected folder itself gone: the listing follows the selection to where it went.
    std::filesystem::remove_all(folder.root() / "b/inner");
    dialog.show();
    EXPECT_EQ(SubfolderNames(InFolder("b")), std::vector<std::string>{});
    const std::string selected = dialog.ExplorerTree1->SelectedPath();
    EXPECT_EQ(selected, InFolder("b"));
    EXPECT_EQ(dialog.Label4->text().toStdString(), selected + "/");
    EXPECT_EQ(dialog.Label7->text(), "Files Count: 0");
}

// The user's folder a1 is removed or renamed while the dialog is hidden: the next showing
// selects and lists the folder above it, never the neighbour a2.
TEST_F(SaveDialogTest, AShowingAfterTheSelectedFolderWentSelectsTheFolderAboveIt)
{
    // Runs once removing a1 and once renaming it to a1x; an empty name means removal.
    for (const char* renamedTo : {"", "a1x"}) {
        folder.add("a1/");
        folder.add("a2/");
        AddPicture("a1/one.bmp");
        AddPicture("a2/two.bmp");
        AddPicture("top.bmp");
        ShowAt(InFolder("a1"));
        ASSERT_EQ(CurrentImagePath, InFolder("a1/one.bmp"));
        dialog.hide();
        if (*renamedTo == '\0') {
            std::filesystem::remove_all(folder.root() / "a1");
        } else {
            std::filesystem::rename(folder.root() / "a1", folder.root() / renamedTo);
        }
        std::vector<std::string> selections;
        // Each Change of the tree records the selected path. A single recorded entry shows that
        // the showing never passes through a2 or any other folder on its way to the root folder.
        const QMetaObject::Connection watch =
            QObject::connect(dialog.ExplorerTree1, &TVirtualExplorerTree::Change,
                             [&] { selections.push_back(dialog.ExplorerTree1->SelectedPath()); });

        dialog.show();

        // Disconnected before the checks, since the lambda refers to selections, which is local to
        // this pass.
        QObject::disconnect(watch);
        EXPECT_EQ(selections, std::vector<std::string>{Folder()}) << renamedTo;
        EXPECT_EQ(dialog.ExplorerTree1->SelectedPath(), Folder()) << renamedTo;
        EXPECT_EQ(Rows(), std::vector<std::string>{"top.bmp"}) << renamedTo;
        EXPECT_EQ(CurrentImagePath, InFolder("top.bmp")) << renamedTo;
        dialog.hide();
        std::filesystem::remove_all(folder.root() / renamedTo);
        std::filesystem::remove_all(folder.root() / "a2");
    }
}

TEST_F(SaveDialogTest, DeleteSendsTheSelectedFileToTheTrashAndSelectsTheRowThatTakesItsPlace)
{
    AddPicture("a.bmp");
    AddPicture("b.bmp");
    ShowAt(Folder());
    ClickRow(1);

    // A confirmed delete asks once, naming the file. It moves the file into the trash's files and
    // info folders, removes its row, and selects the row that takes its place: here a.bmp at row
    // 0.
    dialog.bt_DeleteFile->click();
    ASSERT_EQ(trashQuestions.size(), 1U);
    EXPECT_TRUE(trashQuestions.front().contains("b.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder.root() / "b.bmp"));
    // The trash is looked up under XDG_DATA_HOME, the data folder of the environment the tests run
    // in.
    const std::filesystem::path trash =
        std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString()) / "Trash";
    EXPECT_TRUE(std::filesystem::exists(trash / "files" / "b.bmp"));
    EXPECT_TRUE(std::filesystem::exists(trash / "info" / "b.bmp.trashinfo"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a.bmp"}));
    EXPECT_EQ(dialog.ListBox1->ItemIndex(), 0);
    EXPECT_EQ(CurrentImagePath, InFolder("a.bmp"));
    EXPECT_EQ(dialog.Label7->text(), "Files Count: 1");

    // Deleting the last row leaves the list empty and shows the no-files panel.
    dialog.bt_DeleteFile->click();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(dialog.Panel2->isVisible());
    EXPECT_EQ(dialog.Label7->text(), "Files Count: 0");

    // With no rows, a third delete asks nothing, so the count of questions stays at two.
    dialog.bt_DeleteFile->click();
    EXPECT_EQ(trashQuestions.size(), 2U) << "an empty list deletes nothing";
}

TEST_F(SaveDialogTest, ASecondDeleteWhileTheFirstListsTheFolderAgainDoesNothing)
{
    AddPicture("a.bmp");
    AddPicture("b.bmp");
    AddPicture("c.bmp");
    ShowAt(Folder());
    ClickRow(1);
    // The click comes in where the refresh after the delete lets pending events through.
    int pumps = 0;
    // The nested click is made only on the first pump, so exactly one re-entrant delete is
    // attempted.
    SetPumpHook([&] {
        if (++pumps == 1) {
            dialog.bt_DeleteFile->click();
        }
    });

    dialog.bt_DeleteFile->click();
    SetPumpHook({});

    // Shows that the hook ran at all; without it, the test could pass without ever trying the
    // nested click.
    EXPECT_GE(pumps, 1);
    // A single question about b.bmp shows that the nested click did nothing. After the refresh,
    // c.bmp is row 1 and selected.
    ASSERT_EQ(trashQuestions, std::vector<QString>{"Move 'b.bmp' to the trash?"});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a.bmp", "c.bmp"}));
    EXPECT_EQ(dialog.ListBox1->ItemIndex(), 1);
    EXPECT_EQ(CurrentImagePath, InFolder("c.bmp"));
    EXPECT_EQ(dialog.Label7->text(), "Files Count: 2");
}

// A click that arrives while another folder is being listed, before any of its rows is
// selected, would otherwise act on that folder's own path.
TEST_F(SaveDialogTest, DeleteAndOpenClickedWhileAnotherFolderIsListedDoNothing)
{
    AddPicture("a.bmp");
    std::filesystem::create_directory(folder.root() / "other");
    AddPicture("other/b.bmp");
    ASSERT_TRUE(dialog.ExplorerTree1->BrowseToPath(Folder()));
    // The same scenario runs for Delete and for Open. The click comes from the first pump while
    // the tree is browsing to "other", before any of its rows is selected.
    for (TLMDSpeedButton* button : {dialog.bt_DeleteFile, dialog.bt_OpenImage}) {
        SCOPED_TRACE(button->objectName().toStdString());
        OpenedImagePath = "/earlier/choice.bmp";
        int pumps = 0;
        const std::optional<int> result = ShowModallyAnd([&] {
            SetPumpHook([&] {
                if (++pumps == 1) {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            });
            ASSERT_TRUE(dialog.ExplorerTree1->BrowseToPath(InFolder("other")));
            SetPumpHook({});
            EXPECT_GE(pumps, 1);
            // "other" still ends up listed with its picture current. The tree then returns to the
            // first folder, and the dialog stays open for the helper to close.
            EXPECT_EQ(CurrentImagePath, InFolder("other/b.bmp"));
            ASSERT_TRUE(dialog.ExplorerTree1->BrowseToPath(Folder()));
        });
        // Neither button acted: the dialog stayed open, no question was asked, OpenedImagePath is
        // unchanged and b.bmp is still in place.
        EXPECT_EQ(result, std::nullopt) << "the dialog stays open";
        EXPECT_TRUE(trashQuestions.empty());
        EXPECT_EQ(OpenedImagePath, "/earlier/choice.bmp");
        EXPECT_TRUE(std::filesystem::exists(folder.root() / "other" / "b.bmp"));
    }
}

TEST_F(SaveDialogTest, DecliningTheTrashKeepsTheFileSelected)
{
    AddPicture("a.bmp");
    AddPicture("b.bmp");
    AddPicture("c.bmp");
    ShowAt(Folder());
    ClickRow(1);
    // Declining keeps the file, all three rows, the selection on row 1 and its name label.
    trashAnswer = false;
    dialog.bt_DeleteFile->click();
    EXPECT_TRUE(std::filesystem::exists(folder.root() / "b.bmp"));
    EXPECT_EQ(Rows().size(), 3U);
    EXPECT_EQ(dialog.ListBox1->ItemIndex(), 1);
    EXPECT_EQ(dialog.Label10->text(), "b.bmp");
}

TEST_F(SaveDialogTest, ADeleteTheTrashRefusesNamesTheFileWhichStaysListed)
{
    // A folder on another file system, or nothing; when there is none, the test is skipped.
    const auto tmpfs = TestSupport::OtherFileSystemFolder();
    if (!tmpfs) {
        GTEST_SKIP() << "no file system without a trash to try";
    }
    // A folder on a file system that has no trash.
    SandboxTree refusing{TestSupport::InFolder{*tmpfs}};
    for (const char* name : {"a.bmp", "b.bmp"}) {
        WriteBmp(refusing.root() / name, Filled(2, 3, 0x336699));
    }
    ShowAt(refusing.root().string());
    ClickRow(1);

    // The user confirms and the move fails. One message starts with the fixed heading, then the
    // file's path as text and ": ". The row stays listed and selected.
    dialog.bt_DeleteFile->click();
    EXPECT_EQ(trashQuestions.size(), 1U);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages[0].startsWith("These file(s) were not moved to the trash:\n" +
                                       PathToText(refusing.path("b.bmp")) + ": "))
        << messages[0].toStdString();
    EXPECT_TRUE(std::filesystem::exists(refusing.root() / "b.bmp"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
    EXPECT_EQ(dialog.ListBox1->ItemIndex(), 1);
    EXPECT_EQ(CurrentImagePath, refusing.path("b.bmp"));
}

TEST_F(SaveDialogTest, CreateNewFolderMakesTheNamedFolderUnderTheSelectedOneAndSelectsIt)
{
    ShowAt(Folder());
    // The default name makes a folder directly under the selected one. The new folder is then
    // selected and listed as empty.
    EXPECT_EQ(dialog.Edit1->text(), "My New Folder");
    dialog.bt_CreateFolder->click();
    EXPECT_TRUE(std::filesystem::is_directory(folder.root() / "My New Folder"));
    EXPECT_EQ(NewFolderPath, InFolder("My New Folder"));
    EXPECT_EQ(dialog.ExplorerTree1->SelectedPath(), InFolder("My New Folder"));
    EXPECT_EQ(dialog.Label4->text().toStdString(), InFolder("My New Folder/"));
    EXPECT_EQ(dialog.Label7->text(), "Files Count: 0");

    // A name with a slash makes both levels and selects the innermost. An empty name makes nothing
    // and leaves the selection where it was.
    dialog.Edit1->setText("two/levels");
    dialog.bt_CreateFolder->click();
    EXPECT_EQ(dialog.ExplorerTree1->SelectedPath(), InFolder("My New Folder/two/levels"));

    dialog.Edit1->clear();
    dialog.bt_CreateFolder->click();
    EXPECT_EQ(dialog.ExplorerTree1->SelectedPath(), InFolder("My New Folder/two/levels"));
}

TEST_F(SaveDialogTest, WithoutAFolderSelectedNothingIsListedOrMade)
{
    ShowAt(Folder());
    // Clearing both the selection and the current index leaves no folder selected. The no-files
    // panel then shows, both labels are empty, and Create makes nothing.
    dialog.ExplorerTree1->clearSelection();
    dialog.ExplorerTree1->setCurrentIndex({});
    ASSERT_EQ(dialog.ExplorerTree1->SelectedPath(), "");
    EXPECT_TRUE(dialog.Panel2->isVisible());
    EXPECT_EQ(dialog.Label7->text(), "");
    EXPECT_EQ(dialog.Label4->text(), "");
    dialog.bt_CreateFolder->click();
    EXPECT_FALSE(std::filesystem::exists(folder.root() / "My New Folder"));
}

TEST_F(SaveDialogTest, TheTitlePanelDragsTheWindowButItsExitButtonDoesNot)
{
    ShowAt(Folder());
    // Presses the right button, moves by (12, 9) and releases, then returns how far the dialog
    // moved. The title panel moves the dialog by exactly that offset, the fill panel does not move
    // it, and no drag stays active after the release.
    const auto dragBy = [&](QWidget* start, QPoint from) {
        const QPoint before = dialog.pos();
        QTest::mousePress(start, Qt::RightButton, {}, from);
        QTest::mouseMove(start, from + QPoint(12, 9));
        QTest::mouseRelease(start, Qt::RightButton, {}, from + QPoint(12, 9));
        return dialog.pos() - before;
    };
    EXPECT_EQ(dragBy(dialog.DrawPanel, QPoint(300, 10)), QPoint(12, 9));
    EXPECT_EQ(dragBy(dialog.LMDPanelFill1, QPoint(300, 200)), QPoint(0, 0));
    EXPECT_FALSE(Drag.DragActive);
}

TEST_F(SaveDialogTest, HoverMakesTheButtonPanelsOpaqueAndTheOpenPartsCaptionsBold)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    struct Case {
        TLMDSpeedButton* button;
        TLMDPanelFill* panel;
        bool boldOver;
    };
    for (const Case& c : {Case{dialog.bt_CancelOpen, dialog.OpenCancelPanel, true},
                          Case{dialog.bt_OpenImage, dialog.OpenOpenPanel, true},
                          Case{dialog.bt_CancelSave, dialog.SaveCancelPanel, false},
                          Case{dialog.bt_SaveImage, dialog.SaveSavePanel, false}}) {
        // Hovering Label3 first takes the pointer off every button, so each case starts from the
        // state the ASSERT checks.
        Hover(dialog.Label3);
        ASSERT_TRUE(c.panel->Transparent());
        Hover(c.button);
        EXPECT_FALSE(c.panel->Transparent()) << c.button->objectName().toStdString();
        // Only the open part's two buttons turn bold under the pointer; the save part's panels
        // turn opaque but keep their font.
        EXPECT_EQ(c.button->font().bold(), c.boldOver);
        Hover(dialog.Label3);
        EXPECT_TRUE(c.panel->Transparent());
        EXPECT_FALSE(c.button->font().bold());
    }
}

TEST_F(SaveDialogTest, TheNameBoxOfTheSavePartTakesOnlyItsCharacters)
{
    struct Case {
        QString typed;
        bool passes;
    };
    // Latin letters, digits, space, some punctuation and the listed Cyrillic letters pass. Dot,
    // slash, hyphen, the accented Latin letter, Є and the three control characters are refused.
    const Case cases[] = {
        {"a", true},  {"Z", true},   {" ", true},     {"0", true},   {"9", true},  {"_", true},
        {"!", true},  {"&", true},   {"?", true},     {"А", true},   {"я", true},  {"Ё", true},
        {"ё", true},  {"Ж", true},   {".", false},    {"/", false},  {"-", false}, {"é", false},
        {"Є", false}, {"\r", false}, {"\x1b", false}, {"\t", false},
    };
    dialog.show();
    for (const Case& c : cases) {
        dialog.Edit2->clear();
        // A key event with key code 0 and only text tests the filter on the character itself.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c.typed);
        QApplication::sendEvent(dialog.Edit2, &press);
        EXPECT_EQ(dialog.Edit2->text(), c.passes ? c.typed : QString())
            << "typed code " << int{c.typed.front().unicode()};
    }
    dialog.Edit2->setText("ab");
    dialog.Edit2->setCursorPosition(2);
    // Backspace still deletes, and Ctrl+V leaves the text as it was.
    QTest::keyClick(dialog.Edit2, Qt::Key_Backspace);
    EXPECT_EQ(dialog.Edit2->text(), "a");
    QTest::keyClick(dialog.Edit2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.Edit2->text(), "a");
}

TEST_F(SaveDialogTest, TheSavePartsChoicesShowTheirOptionsAndValues)
{
    // Checked before the first showing: the default name, 21 presets, 7 formats and the two
    // quality labels.
    EXPECT_EQ(dialog.Edit2->text(), "Image");
    EXPECT_EQ(dialog.ComboBox1->count(), 21);
    EXPECT_EQ(dialog.ComboBox2->count(), 7);
    EXPECT_EQ(dialog.JPEGQualityLabel->text(), "96");
    EXPECT_EQ(dialog.lb_PNGCompression->text(), "9");

    dialog.show();
    const QWidget* panels[] = {dialog.JPGPanel, dialog.PNGPanel, dialog.GIFPanel};
    // activated is emitted by hand because setCurrentIndex does not emit it. Item 1 shows only the
    // JPG panel, 2 only PNG and 3 only GIF; items 0, 4, 5 and 6 show none of them.
    for (int item = 0; item < 7; ++item) {
        dialog.ComboBox2->setCurrentIndex(item);
        emit dialog.ComboBox2->activated(item);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(panels[p]->isVisible(), item == p + 1) << item << " " << p;
        }
    }
    // Choosing a preset puts its text into the name box, and moving either slider updates its
    // label.
    dialog.ComboBox1->setCurrentIndex(13);
    emit dialog.ComboBox1->activated(13);
    EXPECT_EQ(dialog.Edit2->text(), "Modern art");
    dialog.tb_JPEG->setPosition(40);
    EXPECT_EQ(dialog.JPEGQualityLabel->text(), "40");
    dialog.tb_PNG->setPosition(3);
    EXPECT_EQ(dialog.lb_PNGCompression->text(), "3");
}
