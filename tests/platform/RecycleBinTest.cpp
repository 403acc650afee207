/*
 * Tests DeleteToRecycleBin and DeleteFilesToRecycleBin against the freedesktop trash under
 * XDG_DATA_HOME, with its files and info folders. The fixture swaps the confirmation and
 * message-box hooks for recorders, so a test sets answer beforehand and inspects questions and
 * messages afterwards. TearDown restores both hooks, checks that the working folder is unchanged
 * and empties the trash. The cases are: one question per call, naming a single file or counting
 * several; No keeping every file; files that cannot go being returned and listed with a reason;
 * pumping only between files; and files staying put when they cannot be moved.
 */
#include "shell/RecycleBin.h"
#include "application/Application.h"
#include "application/TrashConfirmation.h"
#include "rtl/PathText.h"

#include "Sandbox.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using TestSupport::NamesIn;

// Answers the confirmation with a fixed reply and keeps the questions asked and the messages
// shown.
class RecycleBin : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The hook returns whatever answer holds at the moment it is asked, so a test can switch
        // to No after SetUp.
        SetTrashConfirmationHook([this](const QString& question) {
            questions.push_back(question);
            return answer;
        });
        SetMessageBoxHook([this](const QString& text) { messages.push_back(text); });
        // Taken before the test runs, so TearDown can tell whether a delete left a stray file in
        // the working folder.
        workingFolderBefore = NamesIn(std::filesystem::current_path());
    }

    void TearDown() override
    {
        SetTrashConfirmationHook({});
        SetMessageBoxHook({});
        EXPECT_EQ(NamesIn(std::filesystem::current_path()), workingFolderBefore)
            << "nothing stray is left in the working folder";
        // Emptying the trash keeps one test's Trashed and NamesIn checks from seeing files left by
        // an earlier test.
        std::filesystem::remove_all(Trash());
    }

    static std::filesystem::path Trash()
    {
        return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Trash";
    }

    // A file counts as trashed only when both the moved file and its matching .trashinfo record
    // exist.
    static bool Trashed(const std::string& name)
    {
        return std::filesystem::is_regular_file(Trash() / "files" / name) &&
               std::filesystem::is_regular_file(Trash() / "info" / (name + ".trashinfo"));
    }

    bool answer = true;
    std::vector<QString> questions;
    std::vector<QString> messages;
    std::set<std::string> workingFolderBefore;
};

} // namespace

TEST_F(RecycleBin, OneFileGoesToTheTrashAfterTheUserSaysYes)
{
    TestSupport::SandboxTree files;
    files.add("x.bmp", "pixels");
    EXPECT_TRUE(DeleteToRecycleBin(files.path("x.bmp")));
    EXPECT_EQ(questions, std::vector<QString>{"Move 'x.bmp' to the trash?"});
    EXPECT_FALSE(std::filesystem::exists(files.path("x.bmp")));
    EXPECT_TRUE(Trashed("x.bmp"));
    std::ifstream kept(Trash() / "files" / "x.bmp");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "pixels");
}

TEST_F(RecycleBin, NoLeavesEveryFileWhereItWas)
{
    const TestSupport::SandboxTree files{"x.bmp", "y.bmp"};
    answer = false;
    EXPECT_FALSE(DeleteToRecycleBin(files.path("x.bmp")));
    const std::vector<std::string> both = {files.path("x.bmp"), files.path("y.bmp")};
    // On No the whole list comes back as not moved, in the order given, and no message is shown.
    EXPECT_EQ(DeleteFilesToRecycleBin(both), both);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(questions,
              (std::vector<QString>{"Move 'x.bmp' to the trash?", "Move 2 files to the trash?"}));
    EXPECT_EQ(NamesIn(files.root()), (std::set<std::string>{"x.bmp", "y.bmp"}));
    EXPECT_TRUE(NamesIn(Trash() / "files").empty());
}

TEST_F(RecycleBin, SeveralFilesAreAskedForOnceAndAllGoToTheTrash)
{
    const TestSupport::SandboxTree files{"a.bmp", "sub/b.bmp", "c.bmp"};
    EXPECT_TRUE(
        DeleteFilesToRecycleBin({files.path("a.bmp"), files.path("sub/b.bmp"), files.path("c.bmp")})
            .empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(questions, std::vector<QString>{"Move 3 files to the trash?"});
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        EXPECT_TRUE(Trashed(name)) << name;
    }
    // b.bmp has gone to the trash, but the sub folder that held it stays behind.
    EXPECT_EQ(NamesIn(files.root()), std::set<std::string>{"sub"});
}

TEST_F(RecycleBin, PendingEventsAreHandledBetweenTwoFilesOnly)
{
    const TestSupport::SandboxTree files{"a.bmp", "b.bmp", "c.bmp", "d.bmp"};
    std::vector<std::set<std::string>> trashedAtPumps;
    SetPumpHook([&] { trashedAtPumps.push_back(NamesIn(Trash() / "files")); });

    EXPECT_TRUE(
        DeleteFilesToRecycleBin({files.path("c.bmp"), files.path("a.bmp"), files.path("b.bmp")})
            .empty());
    // The pump hook runs after the first and the second file but not after the last, so trashing
    // c, then a, then b gives two snapshots.
    EXPECT_EQ(trashedAtPumps, (std::vector<std::set<std::string>>{{"c.bmp"}, {"a.bmp", "c.bmp"}}));

    trashedAtPumps.clear();
    EXPECT_TRUE(DeleteToRecycleBin(files.path("d.bmp")));
    answer = false;
    // With No answered, x and y need not exist and both come back unmoved; neither this refused
    // pair nor the single d.bmp leads to a pump.
    EXPECT_EQ(DeleteFilesToRecycleBin({files.path("x.bmp"), files.path("y.bmp")}).size(), 2U);
    SetPumpHook({});
    EXPECT_TRUE(trashedAtPumps.empty()) << "one file, or none, leaves nothing in between";
}

TEST_F(RecycleBin, FilesThatCannotGoStayAndAreNamedWithTheReasonWhileTheOthersGo)
{
    const TestSupport::SandboxTree files{"a.bmp", "c.bmp"};
    const std::string missing = files.path("missing.bmp");
    // A name with a byte that is not UTF-8, which the message must still be able to show.
    const std::string gone = files.path("caf\xe9 gone.bmp");
    EXPECT_FALSE(DeleteToRecycleBin(missing));
    // Only the files that stayed are returned, in the order given, while a.bmp and c.bmp still go.
    EXPECT_EQ(DeleteFilesToRecycleBin({files.path("a.bmp"), missing, files.path("c.bmp"), gone}),
              (std::vector<std::string>{missing, gone}));
    EXPECT_TRUE(Trashed("a.bmp"));
    EXPECT_TRUE(Trashed("c.bmp"));

    // One message per delete: a heading, then each file that stayed with the reason given.
    ASSERT_EQ(messages.size(), 2U);
    // The single delete gives a heading and one line; the list gives the heading and two lines.
    const QStringList one = messages[0].split('\n');
    const QStringList several = messages[1].split('\n');
    ASSERT_EQ(one.size(), 2);
    ASSERT_EQ(several.size(), 3);
    EXPECT_EQ(one[0], "These file(s) were not moved to the trash:");
    EXPECT_EQ(several[0], one[0]);
    // The missing file's line reads the same in both messages, since it fails for the same reason
    // each time.
    EXPECT_EQ(several[1], one[1]);
    for (const auto& [line, path] :
         {std::pair<QString, std::string>{one[1], missing}, {several[2], gone}}) {
        // Each line starts with the path as PathToText renders it, then a colon and a space.
        const QString named = PathToText(path) + ": ";
        EXPECT_TRUE(line.startsWith(named)) << line.toStdString();
        EXPECT_GT(line.size(), named.size()) << "a reason follows the name";
    }
}

TEST_F(RecycleBin, AFileSystemWithoutATrashKeepsItsFilesAndSaysSo)
{
    // OtherFileSystemFolder may find no folder on another file system; when it does, a file placed
    // there has no trash to go to, so the delete must fail.
    const auto tmpfs = TestSupport::OtherFileSystemFolder();
    if (!tmpfs) {
        GTEST_SKIP() << "no file system without a trash to try";
    }
    TestSupport::SandboxTree files{TestSupport::InFolder{*tmpfs}};
    files.add("x.bmp", "pixels");
    EXPECT_FALSE(DeleteToRecycleBin(files.path("x.bmp")));
    // The bytes are unchanged: failing to trash the file must neither remove it nor alter it.
    EXPECT_EQ(TestSupport::FileBytes(files.path("x.bmp")), "pixels");
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages[0].contains("\n" + PathToText(files.path("x.bmp")) + ": "))
        << messages[0].toStdString();
}

TEST_F(RecycleBin, AFileThatCannotBeMovedIsNeverDeletedOutright)
{
    const TestSupport::SandboxTree files{"locked/x.bmp"};
    // Without owner write on locked, x.bmp can be neither unlinked nor moved out of it.
    std::filesystem::permissions(files.root() / "locked", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec |
                                                              std::filesystem::perms::others_read |
                                                              std::filesystem::perms::others_exec);
    {
        // Held only around the delete, and ended before the checks and the restoring of
        // permissions below.
        const TestSupport::OrdinaryUserAccess ordinaryUser(files.root());
        EXPECT_FALSE(DeleteToRecycleBin(files.path("locked/x.bmp")));
    }
    // A failed move must not fall back to removing the file outright.
    EXPECT_TRUE(std::filesystem::exists(files.path("locked/x.bmp")));
    // Owner write is given back so the sandbox can remove the folder afterwards.
    std::filesystem::permissions(files.root() / "locked", std::filesystem::perms::owner_all);
}

TEST_F(RecycleBin, AnEmptyListAsksNothing)
{
    EXPECT_TRUE(DeleteFilesToRecycleBin({}).empty());
    EXPECT_TRUE(questions.empty());
}
