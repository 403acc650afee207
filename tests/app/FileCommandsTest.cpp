/*
 * Drives the main window's copy, move, delete and copy-image buttons as a user would, then checks
 * the status caption, the result rows, their selection, the preview and the files. A zero-delay
 * timer answers the folder chooser, a hook answers the trash question, and a pump hook runs code
 * at the moments a command lets events through. The parameterised suite uses those moments to
 * click other commands and to ask to close while a command runs. It expects the running command to
 * finish alone and exactly once.
 */
#include "FileOperationsFixture.h"

#include "ConclusionUnit.h"
#include "DirectoryDialogUnit.h"

#include "application/Application.h"
#include "application/TrashConfirmation.h"
#include "rtl/PathText.h"

#include "BmpWriter.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A caption set before a command, so a test can tell whether the command replaced it or left it.
const QString Earlier = QStringLiteral("Search is over");

// Paths of count files in the folder, numbered from zero: Named("src", 3) gives src/p0.bmp,
// src/p1.bmp and src/p2.bmp.
std::vector<std::string> Named(const std::string& folder, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(folder + "/p" + std::to_string(i) + ".bmp");
    }
    return names;
}

// Where the tests look for files the delete button sent to the trash: the files folder of the
// trash under XDG_DATA_HOME.
fs::path TrashFiles()
{
    return fs::path(qEnvironmentVariable("XDG_DATA_HOME").toStdString()) / "Trash/files";
}

} // namespace

TEST_F(FileOperationsTest, CopyShowsItsTargetWhileItRunsAndLeavesRowsAndPreviewAlone)
{
    addPicture("src/a.bmp", 2);
    addPicture("src/b.bmp", 3);
    tree.add("dst/");
    showRows({"src/a.bmp", "src/b.bmp"}, {});
    form().SelectAndPreviewRow(1);
    form().Label4->setCaption(Earlier);
    QString statusWhileCopying;
    // The hook runs while the copy lets events through, so it captures the caption shown during
    // the command, not the final one.
    SetPumpHook([&] { statusWhileCopying = form().Label4->Caption(); });

    clickChoosing("bt_CopyFile", tree.path("dst"));

    EXPECT_EQ(statusWhileCopying, QString::fromStdString("Copy file(s) to " + tree.path("dst")));
    EXPECT_EQ(form().Label4->Caption(), QStringLiteral("New search"));
    // Only row 1 is selected, so b.bmp is copied and a.bmp is not.
    expectCopyOf("dst/b.bmp", "src/b.bmp");
    EXPECT_FALSE(fs::exists(tree.root() / "dst/a.bmp"));
    EXPECT_EQ(rowFiles(), (std::vector<std::string>{"src/a.bmp", "src/b.bmp"}));
    EXPECT_EQ(selectedRows(), std::vector<int>{1});
    // Width 3 is b.bmp's picture, so the row previewed before the copy is still previewed.
    EXPECT_EQ(previewWidth(), 3);
    // The next choice opens where this one ended.
    EXPECT_EQ(MainUnit::LastDirectory, tree.path("dst"));
}

TEST_F(FileOperationsTest, CommandsWithoutSelectionOrFolderChangeNothing)
{
    // A file name no root folder holds: a copy into the root would show there.
    const std::string name = "orvane-file-command-without-folder.bmp";
    // The last check of each case relies on this file being absent from the start.
    ASSERT_FALSE(fs::exists("/" + name));
    addFile("src/" + name);
    int questions = 0;
    // Counts trash questions; none of the cases may ask one.
    SetTrashConfirmationHook([&](const QString&) { return ++questions, true; });

    struct Case {
        const char* button;
        bool selected;
        std::optional<std::string> folder; // none: the chooser is cancelled
    };
    const Case cases[] = {
        {"bt_CopyFile", false, std::nullopt},   {"bt_MoveFile", false, std::nullopt},
        {"bt_DeleteFile", false, std::nullopt}, {"bt_CopyFile", true, std::nullopt},
        {"bt_MoveFile", true, std::nullopt},    {"bt_CopyFile", true, std::string()},
        {"bt_MoveFile", true, std::string()},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.button) + (c.selected ? " selected" : "") +
                                  (c.folder ? " empty folder" : "");
        // Each case starts from a single unselected row. showRows with no paths only selects row 0
        // of what is already listed.
        form().ListView1->Clear();
        showRows({"src/" + name}, {});
        if (c.selected) {
            showRows({}, {0});
        }
        form().Label4->setCaption(Earlier);
        bool chooserShown = false;
        if (c.selected) {
            // With a row selected, the chooser opens, and clickChoosing either cancels it or
            // confirms it with an empty folder.
            clickChoosing(c.button, c.folder);
        } else {
            // Without a selection no chooser may open. The timer records whether one did and
            // closes it, so a chooser opened by mistake fails the check instead of waiting for an
            // answer.
            QTimer::singleShot(0, [&chooserShown] {
                chooserShown = DirectoryDialogUnit::DirectoryDialogForm->isVisible();
                if (chooserShown) {
                    DirectoryDialogUnit::DirectoryDialogForm->done(2);
                }
            });
            click(c.button);
            QCoreApplication::processEvents();
        }

        EXPECT_FALSE(chooserShown) << label;
        EXPECT_EQ(form().Label4->Caption(), Earlier) << label;
        EXPECT_EQ(rowFiles(), std::vector<std::string>{"src/" + name}) << label;
        EXPECT_EQ(selectedRows().size(), c.selected ? 1U : 0U) << label;
        // The file keeps its bytes and last-write time, so nothing moved or deleted it.
        expectCopyOf("src/" + name, "src/" + name);
        EXPECT_FALSE(fs::exists("/" + name)) << label;
    }
    EXPECT_EQ(questions, 0);
    SetTrashConfirmationHook({});
}

TEST_F(FileOperationsTest, MoveRemovesTheMovedRowsAndSelectsTheRowAtTheFirstSelectedPlace)
{
    struct Case {
        int rows;
        std::initializer_list<int> selected;
        int failing; // the row whose file lies in a folder it cannot leave, or -1
        std::vector<int> rowsLeft;
        int keptRow; // -1: the list is empty and the preview blank
    };
    // First case: rows 2 and 5 go, and row 3, now at index 2, is selected as the row at the first
    // selected place. Second case: no row follows 6 and 7, so the last row left, 5, is taken.
    // Fourth case: row 1 cannot leave its folder, so it stays and is selected.
    const Case cases[] = {
        {8, {2, 5}, -1, {0, 1, 3, 4, 6, 7}, 3},
        {8, {6, 7}, -1, {0, 1, 2, 3, 4, 5}, 5},
        {3, {0, 1, 2}, -1, {}, -1},
        {4, {1, 2}, 1, {0, 1, 3}, 1},
    };
    int caseNumber = 0;
    for (const Case& c : cases) {
        // Each case gets its own folder, so files moved in one case take no names the next case
        // needs.
        const std::string folder = "case" + std::to_string(++caseNumber);
        std::vector<std::string> files = Named(folder + "/src", c.rows);
        if (c.failing >= 0) {
            files[static_cast<std::size_t>(c.failing)] =
                folder + "/locked/p" + std::to_string(c.failing) + ".bmp";
        }
        for (int i = 0; i < c.rows; ++i) {
            // Row i's picture is i + 2 pixels wide, so the preview width tells which row is
            // previewed.
            addPicture(files[static_cast<std::size_t>(i)], i + 2);
        }
        tree.add(folder + "/dst/");
        // Only src and dst are opened to every user. The locked folder keeps the permissions it
        // was made with, and the failing file is refused when it tries to leave it.
        for (const char* open : {"/src", "/dst"}) {
            fs::permissions(tree.root() / (folder + open), fs::perms::all);
        }
        form().ListView1->Clear();
        // Clears the previous case's preview so it cannot satisfy this case's check.
        form().BlankPreview();
        showRows(files, c.selected);
        {
            const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());
            clickChoosing("bt_MoveFile", tree.path(folder + "/dst"));
        }

        std::vector<std::string> filesLeft;
        for (const int i : c.rowsLeft) {
            filesLeft.push_back(files[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(rowFiles(), filesLeft) << folder;
        if (c.failing >= 0) {
            expectMessages({QStringLiteral("These file(s) were not moved:\n") +
                            PathToText(tree.path(files[static_cast<std::size_t>(c.failing)])) +
                            ": Permission denied"});
        }
        for (const int i : c.selected) {
            // A moved file keeps its name in dst: row i lands as dst/p<i>.bmp.
            const std::string moved = folder + "/dst/p" + std::to_string(i) + ".bmp";
            if (i == c.failing) {
                // A refused file stays in place, unchanged, and nothing of it reaches dst.
                expectCopyOf(files[static_cast<std::size_t>(i)],
                             files[static_cast<std::size_t>(i)]);
                EXPECT_FALSE(fs::exists(tree.root() / moved)) << moved;
            } else {
                expectCopyOf(moved, files[static_cast<std::size_t>(i)]);
                EXPECT_FALSE(fs::exists(tree.root() / files[static_cast<std::size_t>(i)]))
                    << files[static_cast<std::size_t>(i)];
            }
        }
        if (c.keptRow < 0) {
            EXPECT_TRUE(selectedRows().empty()) << folder;
            EXPECT_EQ(previewWidth(), 1) << folder;
        } else {
            // The kept row's new index is its place among the rows left: in the first case, row 3
            // is at index 2.
            const auto place = std::find(c.rowsLeft.begin(), c.rowsLeft.end(), c.keptRow);
            EXPECT_EQ(selectedRows(),
                      std::vector<int>{static_cast<int>(place - c.rowsLeft.begin())})
                << folder;
            EXPECT_EQ(previewWidth(), c.keptRow + 2) << folder;
        }
        EXPECT_EQ(form().Label4->Caption(), QStringLiteral("New search")) << folder;
    }
}

TEST_F(FileOperationsTest, DeleteAsksAndOnlyAConfirmedDeleteRemovesRowsAndFiles)
{
    const std::vector<std::string> files = Named("src", 4);
    for (int i = 0; i < 4; ++i) {
        addPicture(files[static_cast<std::size_t>(i)], i + 2);
    }
    std::vector<QString> questions;
    QString statusWhileAsking;
    bool answer = false;
    // Records each question and the caption shown while it is asked, and answers with whatever
    // answer holds at that moment.
    SetTrashConfirmationHook([&](const QString& question) {
        questions.push_back(question);
        statusWhileAsking = form().Label4->Caption();
        return answer;
    });

    // Declined: every row stays, as selected as before, the first of them previewed.
    showRows(files, {1, 3});
    click("bt_DeleteFile");
    EXPECT_EQ(statusWhileAsking, QStringLiteral("Delete file(s)"));
    EXPECT_EQ(rowFiles(), files);
    EXPECT_EQ(selectedRows(), (std::vector<int>{1, 3}));
    // Width 3 is p1.bmp, the first selected row.
    EXPECT_EQ(previewWidth(), 3);
    EXPECT_EQ(form().Label4->Caption(), QStringLiteral("New search"));
    for (const std::string& file : files) {
        expectCopyOf(file, file);
    }

    // Accepted, for two rows and then for the one selected row.
    answer = true;
    // The declined delete left rows 1 and 3 selected, so the selection is replaced by rows 0 and
    // 1.
    form().ListView1->UnselectAllRows();
    form().ListView1->WriteRowState(0, true);
    form().ListView1->WriteRowState(1, true);
    click("bt_DeleteFile");
    EXPECT_EQ(rowFiles(), (std::vector<std::string>{"src/p2.bmp", "src/p3.bmp"}));
    // p2.bmp, now row 0, stands at the first selected place, so it is selected and previewed; its
    // width is 4.
    EXPECT_EQ(selectedRows(), std::vector<int>{0});
    EXPECT_EQ(previewWidth(), 4);

    form().ListView1->UnselectAllRows();
    form().ListView1->WriteRowState(1, true);
    click("bt_DeleteFile");
    EXPECT_EQ(rowFiles(), std::vector<std::string>{"src/p2.bmp"});
    // Row 1 is gone and no row follows it, so the last row left, row 0, is selected.
    EXPECT_EQ(selectedRows(), std::vector<int>{0});
    EXPECT_EQ(previewWidth(), 4);
    SetTrashConfirmationHook({});

    // The declined and the accepted two-file deletes ask the same question; a single file is asked
    // about by its name.
    EXPECT_EQ(questions,
              (std::vector<QString>{"Move 2 files to the trash?", "Move 2 files to the trash?",
                                    "Move 'p3.bmp' to the trash?"}));
    for (const char* gone : {"p0.bmp", "p1.bmp", "p3.bmp"}) {
        EXPECT_FALSE(fs::exists(tree.root() / "src" / gone)) << gone;
        EXPECT_TRUE(fs::exists(TrashFiles() / gone)) << gone;
    }
    expectCopyOf("src/p2.bmp", "src/p2.bmp");
}

TEST_F(FileOperationsTest, DeleteAsksForANameThatIsNotUtf8AsTheListShowsIt)
{
    // The name holds a byte that is not valid UTF-8, and a percent sign.
    const std::string name = "caf\xE9 100%.bmp";
    addPicture(name, 2);
    QString question;
    SetTrashConfirmationHook([&](const QString& asked) {
        question = asked;
        return false;
    });
    showRows({name}, {0});
    click("bt_DeleteFile");
    SetTrashConfirmationHook({});

    const QString shown = form().ListView1->ColumnText(0, 0);
    // Takes the part of the row's caption after the last slash, which is the name as the list
    // shows it.
    const QString shownName = shown.mid(shown.lastIndexOf(QLatin1Char('/')) + 1);
    EXPECT_EQ(shownName, PathToText(name));
    EXPECT_EQ(question, "Move '" + shownName + "' to the trash?");
}

TEST_F(FileOperationsTest, DeleteNamesTheFilesTheTrashRefusedAndRemovesOnlyTheRowsOfTheOthers)
{
    const auto tmpfs = TestSupport::OtherFileSystemFolder();
    // Without a folder on another file system the trash cannot be made to refuse, so the test is
    // skipped.
    if (!tmpfs) {
        GTEST_SKIP() << "no file system without a trash to try";
    }
    // The files of rows 1 and 3 lie on a file system that has no trash.
    TestSupport::SandboxTree refusing{TestSupport::InFolder{*tmpfs}};
    addPicture("src/p0.bmp", 2);
    addPicture("src/p2.bmp", 4);
    // Widths 3 and 5 make p1.bmp and p3.bmp, which keeps row i at width i + 2, as for the sandbox
    // files.
    for (const int width : {3, 5}) {
        refusing.add("p" + std::to_string(width - 2) + ".bmp",
                     TestSupport::EncodeBmp(TestSupport::Filled(width, 1, 0x336699)));
    }
    const std::vector<std::string> paths = {tree.path("src/p0.bmp"), refusing.path("p1.bmp"),
                                            tree.path("src/p2.bmp"), refusing.path("p3.bmp")};
    // The rows span two trees, so they are added straight from full paths and read back with
    // captions. rowFiles is not used because it strips the sandbox prefix.
    for (const std::string& path : paths) {
        form().ListView1->SetItemCaption(form().ListView1->AddListItem(), path);
    }
    const auto captions = [this] {
        std::vector<std::string> rows;
        for (int row = 0; row < form().ListView1->ListItemCount(); ++row) {
            rows.push_back(form().ListView1->ItemCaption(row));
        }
        return rows;
    };
    std::vector<QString> messages;
    // This hook replaces the fixture's, so these messages are kept here and are not checked again
    // at tear-down.
    SetMessageBoxHook([&messages](const QString& text) { messages.push_back(text); });
    SetTrashConfirmationHook([](const QString&) { return true; });

    struct Case {
        std::initializer_list<int> selected;
        std::vector<std::size_t> rowsLeft; // indices into paths
        std::vector<int> selectedAfter;
        std::vector<std::size_t> refused; // indices into paths, as the message names them
    };
    // In the second case p0.bmp goes, so rows 1, 2 and 3 move up to 0, 1 and 2. The kept selection
    // of p1.bmp and p3.bmp then reads 0 and 2.
    const Case cases[] = {
        // One file, refused: its row stays, selected and previewed.
        {{1}, {0, 1, 2, 3}, {1}, {1}},
        // Three files, two refused: only the row of the file that went leaves the list; the
        // rows that stay keep their selection, and the first of them is previewed.
        {{0, 1, 3}, {1, 2, 3}, {0, 2}, {1, 3}},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.selected.size()) + " selected";
        form().ListView1->UnselectAllRows();
        for (const int row : c.selected) {
            form().ListView1->WriteRowState(row, true);
        }
        messages.clear();
        click("bt_DeleteFile");

        std::vector<std::string> left;
        for (const std::size_t i : c.rowsLeft) {
            left.push_back(paths[i]);
        }
        EXPECT_EQ(captions(), left) << label;
        EXPECT_EQ(selectedRows(), c.selectedAfter) << label;
        // Width 3 is p1.bmp in both cases, the first selected row that stayed.
        EXPECT_EQ(previewWidth(), 3) << label;
        EXPECT_EQ(form().Label4->Caption(), QStringLiteral("New search")) << label;
        ASSERT_EQ(messages.size(), 1U) << label;
        const QStringList lines = messages[0].split('\n');
        // One heading line plus one line per refused file, each starting with its path. The
        // system's reason after the colon is not fixed here.
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.refused.size() + 1)) << label;
        EXPECT_EQ(lines[0], QStringLiteral("These file(s) were not moved to the trash:"));
        for (std::size_t k = 0; k < c.refused.size(); ++k) {
            const QString& line = lines[static_cast<qsizetype>(k + 1)];
            EXPECT_TRUE(line.startsWith(PathToText(paths[c.refused[k]]) + ": "))
                << label << ": " << line.toStdString();
        }
    }
    SetTrashConfirmationHook({});
    EXPECT_FALSE(fs::exists(paths[0]));
    EXPECT_TRUE(fs::exists(TrashFiles() / "p0.bmp"));
    for (const std::size_t stays : {1U, 3U}) {
        EXPECT_TRUE(fs::exists(paths[stays])) << paths[stays];
    }
}

TEST_F(FileOperationsTest, CopyImagePutsThePreviewOnTheClipboardAndNothingWhenItIsEmpty)
{
    addPicture("src/a.bmp", 5);
    showRows({"src/a.bmp"}, {});
    form().Label4->setCaption(Earlier);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("earlier"));

    // Nothing is previewed yet, so the clipboard keeps its text.
    click("bt_CopyImage");
    EXPECT_EQ(clipboard->text(), QStringLiteral("earlier"));

    form().SelectAndPreviewRow(0);
    click("bt_CopyImage");
    // A 5 by 1 picture in the colour addPicture fills with, given here as its three byte
    // components.
    QImage expected(5, 1, QImage::Format_RGB32);
    expected.fill(QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_TRUE(clipboard->text().isEmpty());
    // Copying the image leaves the status caption as it was.
    EXPECT_EQ(form().Label4->Caption(), Earlier);
}

// Three selected files, and a command over them that lets events through between two files:
// a copy into "dst" or a delete to the trash, answered Yes.
enum class ListCommand { Copy, Delete };

// SetUp lists three plain files, all selected, with an empty dst folder. It answers every trash
// question with yes and counts each one. TearDown removes that hook before the base fixture's
// checks.
class ListCommandInProgressTest : public FileOperationsTest,
                                  public ::testing::WithParamInterface<ListCommand> {
  protected:
    void SetUp() override
    {
        FileOperationsTest::SetUp();
        for (const std::string& file : files) {
            addFile(file);
        }
        tree.add("dst/");
        showRows(files, {0, 1, 2});
        SetTrashConfirmationHook([this](const QString&) { return ++questions, true; });
    }

    void TearDown() override
    {
        SetTrashConfirmationHook({});
        FileOperationsTest::TearDown();
    }

    void run()
    {
        // A copy goes through the chooser, confirmed at dst; a delete asks the trash question,
        // which the hook answers.
        if (GetParam() == ListCommand::Copy) {
            clickChoosing("bt_CopyFile", tree.path("dst"));
        } else {
            click("bt_DeleteFile");
        }
    }

    // Every file was handled once, as if nothing had come in between.
    void expectDoneOnce()
    {
        // A delete asks once for all three files, empties the list and leaves every file in the
        // trash. A copy leaves the rows and sources as they were and places each file in dst under
        // its own name.
        const bool deleted = GetParam() == ListCommand::Delete;
        EXPECT_EQ(questions, deleted ? 1 : 0);
        EXPECT_EQ(rowFiles(), deleted ? std::vector<std::string>{} : files);
        for (const std::string& file : files) {
            const std::string name = fs::path(file).filename().string();
            if (deleted) {
                EXPECT_FALSE(fs::exists(tree.root() / file)) << file;
                EXPECT_TRUE(fs::exists(TrashFiles() / name)) << file;
            } else {
                expectCopyOf(file, file);
                expectCopyOf("dst/" + name, file);
            }
        }
    }

    // Set by the member initialiser, which runs before SetUp, so SetUp can add these files.
    const std::vector<std::string> files = Named("src", 3);
    int questions = 0;
};

TEST_P(ListCommandInProgressTest, NoListCommandStartsUnderIt)
{
    int messages = 0;
    bool chooserShown = false;
    bool refused = true;
    SetMessageBoxHook([&](const QString&) { ++messages; });
    bool probed = false;
    // On the first pump only, while the command is part way done, clicks every button in the list
    // below and starts a search. The guard keeps pumps made by those clicks from probing again.
    SetPumpHook([&] {
        if (probed) {
            return;
        }
        probed = true;
        // Once events flow again, checks whether any of the clicks opened the chooser, and closes
        // it if so.
        QTimer::singleShot(0, [&chooserShown] {
            chooserShown |= DirectoryDialogUnit::DirectoryDialogForm->isVisible();
            if (chooserShown) {
                DirectoryDialogUnit::DirectoryDialogForm->done(2);
            }
        });
        for (const char* button : {"bt_Find", "bt_Directory", "bt_DeleteFile", "bt_MoveFile",
                                   "bt_CopyFile", "bt_Break"}) {
            click(button);
        }
        // The callback clears refused only if a search is allowed to start.
        form().RunSearch([&refused] { refused = false; });
    });

    run();
    // Lets the timer queued in the hook run if it has not run yet.
    QCoreApplication::processEvents();

    EXPECT_TRUE(probed);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(chooserShown);
    EXPECT_EQ(messages, 0);
    expectDoneOnce();
}

TEST_P(ListCommandInProgressTest, CloseAskedForMeanwhileWaitsForItsEnd)
{
    int pumps = 0;
    bool openWhileRunning = true;
    SetPumpHook([&] {
        // Asks to close on the first pump, while the command is still running.
        if (++pumps == 1) {
            click("bt_Exit");
        }
        // Both windows must stay open at every pump, including the one that asked to close.
        openWhileRunning &= form().isVisible() && ConclusionUnit::ConclusionForm->isVisible();
    });

    run();

    // A copy lets events through after each row, a delete between two files.
    EXPECT_EQ(pumps, GetParam() == ListCommand::Copy ? 3 : 2);
    EXPECT_TRUE(openWhileRunning);
    expectDoneOnce();
    // Once the command ends, the close that was asked for hides both windows.
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(ConclusionUnit::ConclusionForm->isVisible());
}

INSTANTIATE_TEST_SUITE_P(CopyAndDelete, ListCommandInProgressTest,
                         ::testing::Values(ListCommand::Copy, ListCommand::Delete),
                         [](const ::testing::TestParamInfo<ListCommand>& command) {
                             return command.param == ListCommand::Copy ? std::string("Copy")
                                                                       : std::string("Delete");
                         });
