#include "shell/RecycleBin.h"
#include "application/TrashConfirmation.h"

#include "Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

std::set<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Answers the confirmation with a fixed reply and keeps the questions asked.
class RecycleBin : public ::testing::Test {
  protected:
    void SetUp() override
    {
        SetTrashConfirmationHook([this](const QString& question) {
            questions.push_back(question);
            return answer;
        });
        workingFolderBefore = NamesIn(std::filesystem::current_path());
    }

    void TearDown() override
    {
        SetTrashConfirmationHook({});
        EXPECT_EQ(NamesIn(std::filesystem::current_path()), workingFolderBefore)
            << "nothing stray is left in the working folder";
        std::filesystem::remove_all(Trash());
    }

    static std::filesystem::path Trash()
    {
        return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Trash";
    }

    static bool Trashed(const std::string& name)
    {
        return std::filesystem::is_regular_file(Trash() / "files" / name) &&
               std::filesystem::is_regular_file(Trash() / "info" / (name + ".trashinfo"));
    }

    bool answer = true;
    std::vector<QString> questions;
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
    EXPECT_FALSE(DeleteFilesToRecycleBin({files.path("x.bmp"), files.path("y.bmp")}));
    EXPECT_EQ(questions,
              (std::vector<QString>{"Move 'x.bmp' to the trash?", "Move 2 files to the trash?"}));
    EXPECT_EQ(NamesIn(files.root()), (std::set<std::string>{"x.bmp", "y.bmp"}));
    EXPECT_TRUE(NamesIn(Trash() / "files").empty());
}

TEST_F(RecycleBin, SeveralFilesAreAskedForOnceAndAllGoToTheTrash)
{
    const TestSupport::SandboxTree files{"a.bmp", "sub/b.bmp", "c.bmp"};
    EXPECT_TRUE(DeleteFilesToRecycleBin(
        {files.path("a.bmp"), files.path("sub/b.bmp"), files.path("c.bmp")}));
    EXPECT_EQ(questions, std::vector<QString>{"Move 3 files to the trash?"});
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        EXPECT_TRUE(Trashed(name)) << name;
    }
    EXPECT_EQ(NamesIn(files.root()), std::set<std::string>{"sub"});
}

TEST_F(RecycleBin, AFileThatCannotGoLeavesTheResultFalseWhileTheOthersGo)
{
    const TestSupport::SandboxTree files{"a.bmp", "c.bmp"};
    EXPECT_FALSE(DeleteToRecycleBin(files.path("missing.bmp")));
    EXPECT_FALSE(DeleteFilesToRecycleBin(
        {files.path("a.bmp"), files.path("missing.bmp"), files.path("c.bmp")}));
    EXPECT_TRUE(Trashed("a.bmp"));
    EXPECT_TRUE(Trashed("c.bmp"));
}

TEST_F(RecycleBin, AFileThatCannotBeMovedIsNeverDeletedOutright)
{
    const TestSupport::SandboxTree files{"locked/x.bmp"};
    std::filesystem::permissions(files.root() / "locked", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec |
                                                              std::filesystem::perms::others_read |
                                                              std::filesystem::perms::others_exec);
    {
        const TestSupport::OrdinaryUserAccess ordinaryUser(files.root());
        EXPECT_FALSE(DeleteToRecycleBin(files.path("locked/x.bmp")));
    }
    EXPECT_TRUE(std::filesystem::exists(files.path("locked/x.bmp")));
    std::filesystem::permissions(files.root() / "locked", std::filesystem::perms::owner_all);
}

TEST_F(RecycleBin, AnEmptyListAsksNothing)
{
    EXPECT_FALSE(DeleteFilesToRecycleBin({}));
    EXPECT_TRUE(questions.empty());
}
