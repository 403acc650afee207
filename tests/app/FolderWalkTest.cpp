#include "FindInFilesFixture.h"

#include "BmpWriter.h"
#include "ProcessInFolder.h"
#include "Sandbox.h"

#include "rtl/PathText.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct WalkCase {
    const char* what;
    std::vector<std::string> entries; // a name ending in "/" is a folder
    std::vector<std::string> collected;
    std::vector<std::pair<std::string, std::string>> folderLinks = {}; // link, its target
};

} // namespace

TEST_F(FindInFilesTest, WalkCollectsBitmapFilesDepthFirstInNameOrderEnteringEachFolderOnce)
{
    const WalkCase cases[] = {
        {"a subfolder's files come at its entry",
         {"b.bmp", "bsub/d.bmp", "c.bmp"},
         {"b.bmp", "bsub/d.bmp", "c.bmp"}},
        {"name order folds letters",
         {"B.bmp", "a/x.bmp", "c.bmp", "A.bmp"},
         {"a/x.bmp", "A.bmp", "B.bmp", "c.bmp"}},
        {"extension in any case, and only .bmp",
         {"A.BMP", "a.Bmp", "a.bmp.txt", "a.bmpx", "noext", "x.png", ".bmp"},
         {".bmp", "A.BMP", "a.Bmp"}},
        {"a folder named x.bmp is entered, not collected",
         {"x.bmp/in.bmp", "x.bmp/other/"},
         {"x.bmp/in.bmp"}},
        {"hidden files and folders count",
         {".h.bmp", ".hidden/h.bmp"},
         {".h.bmp", ".hidden/h.bmp"}},
        {"deep and empty folders",
         {"a/b/c/d/e/f.bmp", "empty/", "a/b/empty/"},
         {"a/b/c/d/e/f.bmp"}},
        {"nothing to collect", {"sub/", "readme.txt"}, {}},
        // A folder is entered by whichever path reaches it first, also through a link.
        {"a link to a folder walked before lists nothing",
         {"photos/2024/x.bmp"},
         {"photos/2024/x.bmp"},
         {{"photos/latest", "2024"}}},
        {"a folder reached first through a link is not walked again by its own name",
         {"photos/2024/x.bmp"},
         {"photos/2023/x.bmp"},
         {{"photos/2023", "2024"}}},
        {"a link back up ends the cycle",
         {"photos/2024/x.bmp"},
         {"photos/2024/x.bmp"},
         {{"photos/2024/up", ".."}}},
        {"a link to the searched folder itself",
         {"photos/2024/x.bmp"},
         {"photos/2024/x.bmp"},
         {{"photos/2024/top", "../.."}}},
    };
    chooseType(ByExtension);
    for (const WalkCase& c : cases) {
        TestSupport::SandboxTree walked;
        for (const std::string& entry : c.entries) {
            walked.add(entry);
        }
        for (const auto& [link, target] : c.folderLinks) {
            fs::create_directory_symlink(target, walked.root() / link);
        }
        chooseFolder(walked.root().string());
        search();
        std::vector<std::string> expected;
        for (const std::string& name : c.collected) {
            expected.push_back(walked.path(name));
        }
        EXPECT_EQ(foundPaths(), expected) << c.what;
        EXPECT_EQ(rowPaths(), expected) << c.what;
        EXPECT_TRUE(idle()) << c.what;
    }
}

// A link to /proc, or to one process's folder there, comes first in name order; the process's
// folder holds links to its working folder, at the top and again under task/. The files there
// show once, by their real path.
TEST_F(FindInFilesTest, WalkListsNoFileThroughTheLinksThatProcKeepsToProcessFolders)
{
    tree.add("work/a.bmp");
    tree.add("work/deep/b.bmp");
    const TestSupport::ProcessInFolder process(tree.root() / "work");
    chooseType(ByExtension);
    for (const fs::path& target : {process.procFolder(), fs::path("/proc")}) {
        fs::create_directory_symlink(target, tree.root() / "proc");
        search();
        EXPECT_EQ(foundPaths(),
                  (std::vector<std::string>{tree.path("work/a.bmp"), tree.path("work/deep/b.bmp")}))
            << target;
        fs::remove(tree.root() / "proc");
    }
}

// A folder of thousands of entries takes a while to list, so the window is pumped meanwhile:
// before the walk collects its first file, which comes first in name order, more pumps have
// run than for that file alone.
TEST_F(FindInFilesTest, WalkPumpsWhileAFolderOfThousandsIsListedAndCollectsTheSameFiles)
{
    const auto pumpsBeforeTheFirstFile = [this] {
        int before = 0;
        search([&before](int) { before += MainUnit::FoundPaths->empty() ? 1 : 0; });
        return before;
    };
    tree.add("a.bmp");
    chooseType(ByExtension);
    const int forOneFile = pumpsBeforeTheFirstFile();

    std::vector<std::string> expected{tree.path("a.bmp")};
    for (int i = 3000; i < 6000; ++i) {
        const std::string number = std::to_string(i);
        tree.add("f" + number + (i % 3 == 0 ? ".txt" : i % 3 == 1 ? ".bmp" : ".BMP"));
        if (i % 3 != 0) {
            expected.push_back(tree.path("f" + number + (i % 3 == 1 ? ".bmp" : ".BMP")));
        }
    }
    EXPECT_GT(pumpsBeforeTheFirstFile(), forOneFile);
    EXPECT_EQ(foundPaths(), expected);
    EXPECT_EQ(rowPaths(), expected);
}

TEST_F(FindInFilesTest, SearchFolderWithOrWithoutTrailingSeparatorGivesTheSamePaths)
{
    tree.add("a.bmp");
    chooseType(ByExtension);
    chooseFolder(tree.root().string() + "/");
    search();
    EXPECT_EQ(rowPaths(), std::vector<std::string>{tree.path("a.bmp")});
}

TEST_F(FindInFilesTest, FolderThatCannotBeListedYieldsNothingAndTheWalkGoesOn)
{
    tree.add("a.bmp");
    tree.add("locked/hidden.bmp");
    tree.add("z.bmp");
    fs::permissions(tree.root() / "locked", fs::perms::none);
    const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());
    chooseType(ByExtension);
    search();
    EXPECT_EQ(foundPaths(), (std::vector<std::string>{tree.path("a.bmp"), tree.path("z.bmp")}));

    for (const std::string& missing : {tree.path("missing"), tree.path("locked")}) {
        chooseFolder(missing);
        search();
        EXPECT_TRUE(foundPaths().empty()) << missing;
        EXPECT_EQ(status(), "No search results") << missing;
        EXPECT_TRUE(idle()) << missing;
    }
}

TEST_F(FindInFilesTest, LinkToAFileIsCollectedLikeAFile)
{
    tree.add("a/x.bmp");
    fs::create_symlink("a/x.bmp", tree.root() / "c.bmp");
    chooseType(ByExtension);
    search();
    EXPECT_EQ(foundPaths(), (std::vector<std::string>{tree.path("a/x.bmp"), tree.path("c.bmp")}));
}

TEST_F(FindInFilesTest, NameThatIsNotUtf8IsCollectedShownAndOpened)
{
    const std::string name = "caf\xe9.bmp";
    TestSupport::WriteBmp(tree.root() / name, TestSupport::Filled(4, 3, 0x336699));
    chooseType(ByExtension);
    search();
    ASSERT_EQ(rowPaths(), std::vector<std::string>{tree.path(name)});
    EXPECT_EQ(
        column(0, 0),
        QString::fromUtf8("caf\xef\xbf\xbd.bmp").prepend(PathToText(tree.root().string() + "/")));
    // The last row is selected at the end and its picture read through its own bytes.
    EXPECT_FALSE(form().ImageEnView2->HasNoImage());
}
