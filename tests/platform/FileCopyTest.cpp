#include "rtl/FileCopy.h"

#include "Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Bytes enough to need several rounds of the copy's buffer, none of them alike in a row.
std::string patternBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<char>((i * 7919U) >> 3);
    }
    return bytes;
}

struct stat statusOf(const fs::path& file)
{
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status;
}

} // namespace

TEST(CopyFileExclusive, CopiesBytesPermissionsAndLastWriteTime)
{
    TestSupport::SandboxTree tree{"target/"};
    const std::string bytes = patternBytes(200'000);
    const fs::path source = tree.add("caf\xe9.bmp", bytes);
    ::chmod(source.c_str(), 0640);
    const timespec times[2] = {{1'600'000'000, 0}, {1'500'000'000, 123'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);

    ASSERT_TRUE(CopyFileExclusive(source.string(), tree.path("target/caf\xe9.bmp")));
    const fs::path copy = tree.root() / "target/caf\xe9.bmp";
    EXPECT_EQ(TestSupport::FileBytes(copy), bytes);
    EXPECT_EQ(statusOf(copy).st_mode & 07777, 0640U);
    EXPECT_EQ(statusOf(copy).st_mtim.tv_sec, 1'500'000'000);
    EXPECT_EQ(statusOf(copy).st_mtim.tv_nsec, 123'000'000);
}

TEST(CopyFileExclusive, EmptyFileCopies)
{
    TestSupport::SandboxTree tree{"empty.bmp"};
    EXPECT_TRUE(CopyFileExclusive(tree.path("empty.bmp"), tree.path("copy.bmp")));
    EXPECT_EQ(fs::file_size(tree.root() / "copy.bmp"), 0U);
}

TEST(CopyFileExclusive, NeverOverwritesAnExistingEntry)
{
    TestSupport::SandboxTree tree{"taken-folder.bmp/"};
    tree.add("source.bmp", "new");
    tree.add("taken.bmp", "old");
    fs::create_symlink("taken.bmp", tree.root() / "link.bmp");
    fs::create_symlink("nowhere.bmp", tree.root() / "broken.bmp");

    for (const char* name : {"taken.bmp", "taken-folder.bmp", "link.bmp", "broken.bmp"}) {
        EXPECT_FALSE(CopyFileExclusive(tree.path("source.bmp"), tree.path(name))) << name;
    }
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "taken.bmp"), "old");
    EXPECT_TRUE(fs::is_empty(tree.root() / "taken-folder.bmp"));
    EXPECT_FALSE(fs::exists(tree.root() / "nowhere.bmp"));
}

TEST(CopyFileExclusive, SourceThatIsNoRegularFileFails)
{
    const TestSupport::SandboxTree tree{"folder.bmp/"};
    ASSERT_EQ(::mkfifo(tree.path("pipe.bmp").c_str(), 0644), 0);
    for (const char* name : {"missing.bmp", "folder.bmp", "pipe.bmp"}) {
        EXPECT_FALSE(CopyFileExclusive(tree.path(name), tree.path("copy.bmp"))) << name;
        EXPECT_FALSE(fs::exists(tree.root() / "copy.bmp")) << name;
    }
}

TEST(CopyFileExclusive, TargetFolderNotWritableFailsAndSourceStays)
{
    TestSupport::SandboxTree tree{"readonly/"};
    tree.add("source.bmp", "keep");
    fs::permissions(tree.root() / "readonly", fs::perms::owner_read | fs::perms::owner_exec |
                                                  fs::perms::others_read | fs::perms::others_exec);
    {
        const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());
        EXPECT_FALSE(CopyFileExclusive(tree.path("source.bmp"), tree.path("readonly/s.bmp")));
    }
    EXPECT_TRUE(fs::is_empty(tree.root() / "readonly"));
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "source.bmp"), "keep");
}

TEST(CopyFileExclusive, WriteCutShortLeavesNoTarget)
{
    TestSupport::SandboxTree tree;
    const std::string bytes = patternBytes(300'000);
    tree.add("source.bmp", bytes);

    bool copied = true;
    {
        // The writes fail part way, as on a full disk.
        const TestSupport::FileSizeLimit limit(100'000);
        copied = CopyFileExclusive(tree.path("source.bmp"), tree.path("copy.bmp"));
    }

    EXPECT_FALSE(copied);
    EXPECT_FALSE(fs::exists(tree.root() / "copy.bmp"));
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "source.bmp"), bytes);
}
