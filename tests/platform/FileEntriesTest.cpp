/*
 * Tests the helpers that look at, create and remove entries in a sandbox tree. A link counts as
 * what it points at, and a dangling link still counts as a file. Finding the nearest present
 * folder walks an absolute path upward. Folder creation makes every missing level, and it accepts
 * a folder that already exists. Removal deletes files but not folders. Failing calls return false
 * and leave existing entries untouched.
 */
#include "rtl/FileEntries.h"

#include "Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// One path name, with the answers expected from the file check and the folder check.
struct PresenceCase {
    std::string name;
    bool file;
    bool folder;
};

} // namespace

TEST(FileEntries, PresenceOfFilesAndFolders)
{
    TestSupport::SandboxTree tree{"file.bmp", "folder.bmp/"};
    fs::create_symlink("file.bmp", tree.root() / "to-file");
    fs::create_directory_symlink("folder.bmp", tree.root() / "to-folder");
    fs::create_symlink("gone", tree.root() / "broken");
    // file.bmp/x sits below a file, so it is neither a file nor a folder, and neither is missing.
    const PresenceCase cases[] = {
        {"file.bmp", true, false},    {"folder.bmp", false, true}, {"to-file", true, false},
        {"to-folder", false, true},   {"broken", true, false},     {"missing", false, false},
        {"file.bmp/x", false, false},
    };
    for (const PresenceCase& c : cases) {
        EXPECT_EQ(FileIsPresent(tree.path(c.name)), c.file) << c.name;
        EXPECT_EQ(FolderIsPresent(tree.path(c.name)), c.folder) << c.name;
    }
}

TEST(FileEntries, NearestPresentFolderGoesUpThePathToAFolderThatExists)
{
    const TestSupport::SandboxTree tree{"a/b/", "a/file"};
    // A file yields its parent, a trailing slash is ignored, and a missing top level yields the
    // sandbox root. A relative or empty path yields an empty answer, and a missing name directly
    // under / yields /.
    const std::pair<std::string, std::string> cases[] = {
        {tree.path("a/b"), tree.path("a/b")},
        {tree.path("a/b/gone"), tree.path("a/b")},
        {tree.path("a/gone/deeper/"), tree.path("a")},
        {tree.path("a/file"), tree.path("a")},
        {tree.path("gone"), tree.root().string()},
        {"/", "/"},
        {"/no-such-folder-here", "/"},
        {"", ""},
        {"relative/path", ""},
    };
    for (const auto& [path, nearest] : cases) {
        EXPECT_EQ(NearestPresentFolder(path), nearest) << path;
    }
}

TEST(FileEntries, CreateFolderPathMakesEveryMissingLevel)
{
    const TestSupport::SandboxTree tree{"existing/", "file"};
    EXPECT_TRUE(CreateFolderPath(tree.path("My New Folder")));
    EXPECT_TRUE(fs::is_directory(tree.root() / "My New Folder"));
    EXPECT_TRUE(CreateFolderPath(tree.path("one/two/three")));
    EXPECT_TRUE(fs::is_directory(tree.root() / "one/two/three"));
    EXPECT_TRUE(CreateFolderPath(tree.path("existing")));
    EXPECT_TRUE(CreateFolderPath(tree.path("existing/")));
    // A doubled slash gives just one level between the two names.
    EXPECT_TRUE(CreateFolderPath(tree.path("double//slash")));
    EXPECT_TRUE(fs::is_directory(tree.root() / "double/slash"));
    EXPECT_TRUE(CreateFolderPath(tree.path("caf\xe9")));
    EXPECT_TRUE(fs::is_directory(tree.root() / "caf\xe9"));
    // The root already exists, so it counts as success, while an empty path fails.
    EXPECT_TRUE(CreateFolderPath("/"));
    EXPECT_FALSE(CreateFolderPath(""));
}

TEST(FileEntries, CreateFolderPathFailsWithoutTouchingWhatExists)
{
    TestSupport::SandboxTree tree{"locked/"};
    tree.add("file", "keep");
    // locked gets read and search permission only, so no level can be made inside it.
    fs::permissions(tree.root() / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
    {
        // The attempt runs in this scope, as permission bits alone do not stop a privileged
        // process.
        const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());
        EXPECT_FALSE(CreateFolderPath(tree.path("locked/a/b")));
    }
    // The failed call leaves no first level behind.
    EXPECT_FALSE(fs::exists(tree.root() / "locked/a"));
    // A path naming a regular file, or a path beneath one, fails, and the file keeps its four
    // bytes.
    EXPECT_FALSE(CreateFolderPath(tree.path("file")));
    EXPECT_FALSE(CreateFolderPath(tree.path("file/sub")));
    EXPECT_TRUE(fs::is_regular_file(tree.root() / "file"));
    EXPECT_EQ(fs::file_size(tree.root() / "file"), 4U);
}

TEST(FileEntries, RemoveFileRemovesFilesOnly)
{
    const TestSupport::SandboxTree tree{"a.bmp", "folder/"};
    EXPECT_TRUE(RemoveFile(tree.path("a.bmp")));
    EXPECT_FALSE(fs::exists(tree.root() / "a.bmp"));
    // Removing the same file a second time fails, and a folder is refused and stays.
    EXPECT_FALSE(RemoveFile(tree.path("a.bmp")));
    EXPECT_FALSE(RemoveFile(tree.path("folder")));
    EXPECT_TRUE(fs::is_directory(tree.root() / "folder"));
}
