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

// A user's link to /proc, to one process's folder there, or through the links that proc keeps
// to a process's working folder and root comes first in name order. The process works in
// work/, so those links lead there. The files show once, by their real path, never under a
// path that ends with the process.
TEST_F(FindInFilesTest, WalkListsNoFileThroughTheLinksThatProcKeepsToProcessFolders)
{
    tree.add("work/a.bmp");
    tree.add("work/deep/b.bmp");
    const TestSupport::ProcessInFolder process(tree.root() / "work");
    const fs::path pid = process.procFolder().filename();
    chooseType(ByExtension);
    using Link = std::pair<std::string, fs::path>; // a link's name, its target
    const std::vector<Link> linkSets[] = {
        {{"proc", "/proc"}},
        {{"proc", process.procFolder()}},
        {{"proc", process.procFolder() / "cwd"}},
        {{"proc", process.procFolder() / "task" / pid / "cwd"}},
        {{"proc", process.procFolder() / "root" / tree.root().relative_path() / "work"}},
        {{"proc", "proc2"}, {"proc2", process.procFolder() / "cwd"}},
        {{"a.bmp", process.procFolder() / "cwd" / "a.bmp"}},
    };
    for (const std::vector<Link>& links : linkSets) {
        for (const auto& [name, target] : links) {
            fs::create_symlink(target, tree.root() / name);
        }
        search();
        EXPECT_EQ(foundPaths(),
                  (std::vector<std::string>{tree.path("work/a.bmp"), tree.path("work/deep/b.bmp")}))
            << links.front().first << " -> " << links.front().second;
        for (const auto& link : links) {
            fs::remove(tree.root() / link.first);
        }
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

namespace {

struct LinkCase {
    const char* what;
    std::vector<std::string> entries; // under the searched folder "in/" unless they say "out/"
    std::vector<std::pair<std::string, std::string>> links;     // symbolic link, its target
    std::vector<std::pair<std::string, std::string>> hardLinks; // new name, existing file
    std::vector<std::string> collected;
};

} // namespace

// A file shows once however many links reach it, so that no search pairs a file with a link to
// itself: a link gives no row when the folder that holds its file has been entered, or the file
// came through an earlier link; a link met before the file's folder stands for the file.
TEST_F(FindInFilesTest, WalkListsEachFileOnceHoweverLinksReachIt)
{
    const LinkCase cases[] = {
        {"a link to a folder and a link to a file beside the file",
         {"in/zreal/z.bmp"},
         {{"in/alink", "zreal"}, {"in/zreal/zlink.bmp", "z.bmp"}},
         {},
         {"in/alink/z.bmp"}},
        {"a link after its file", {"in/a/x.bmp"}, {{"in/c.bmp", "a/x.bmp"}}, {}, {"in/a/x.bmp"}},
        {"a link before its file in the same folder",
         {"in/z.bmp"},
         {{"in/a.bmp", "z.bmp"}},
         {},
         {"in/z.bmp"}},
        {"a link in a subfolder to a file of a folder being walked",
         {"in/z.bmp"},
         {{"in/sub/l.bmp", "../z.bmp"}},
         {},
         {"in/z.bmp"}},
        {"a link before the folder of its file stands for the file",
         {"in/b/x.bmp"},
         {{"in/a/l.bmp", "../b/x.bmp"}},
         {},
         {"in/a/l.bmp"}},
        {"two links to a file outside the search",
         {"out/o.bmp"},
         {{"in/a.bmp", "../out/o.bmp"}, {"in/b.bmp", "../out/o.bmp"}},
         {},
         {"in/a.bmp"}},
        {"a link to a file that is no bitmap by name",
         {"in/data.txt"},
         {{"in/a.bmp", "data.txt"}},
         {},
         {"in/a.bmp"}},
        {"a chain of links to a file",
         {"in/z.bmp"},
         {{"in/a.bmp", "b.bmp"}, {"in/b.bmp", "z.bmp"}},
         {},
         {"in/z.bmp"}},
        {"hard links are a row each, and a link to one of them is none",
         {"in/x.bmp"},
         {{"in/l.bmp", "y.bmp"}},
         {{"in/y.bmp", "in/x.bmp"}},
         {"in/x.bmp", "in/y.bmp"}},
        {"a broken link is a name of its own", {}, {{"in/a.bmp", "gone.bmp"}}, {}, {"in/a.bmp"}},
    };
    chooseType(ByExtension);
    for (const LinkCase& c : cases) {
        TestSupport::SandboxTree walked{"in/"};
        for (const std::string& entry : c.entries) {
            TestSupport::WriteBmp(walked.add(entry), TestSupport::Filled(2, 2, 0x336699));
        }
        for (const auto& [link, target] : c.links) {
            fs::create_directories((walked.root() / link).parent_path());
            fs::create_symlink(target, walked.root() / link);
        }
        for (const auto& [name, file] : c.hardLinks) {
            fs::create_hard_link(walked.root() / file, walked.root() / name);
        }
        chooseFolder(walked.path("in"));
        search();
        std::vector<std::string> expected;
        for (const std::string& name : c.collected) {
            expected.push_back(walked.path(name));
        }
        EXPECT_EQ(foundPaths(), expected) << c.what;
        EXPECT_EQ(rowPaths(), expected) << c.what;
    }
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
