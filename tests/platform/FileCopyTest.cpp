/*
 * Tests CopyFileExclusive, which copies a source file into a folder under the first free name that
 * a NamesInTurn sequence offers. It returns an empty FileFault on success, or a fault with a cause
 * or an errno. The cases check the copy's bytes, permission bits and last write time, and the
 * optional callback that runs between blocks. They check that no taken entry is ever reused, even
 * one taken between the naming and the placing. They also check the faults for a source that is
 * not a regular file and for a target folder that is missing or read-only. A failed or killed copy
 * must leave the target folder empty and the source unchanged.
 */
#include "rtl/FileCopy.h"

#include "FileFaultPrinting.h"
#include "Sandbox.h"
#include "TargetNames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using TestSupport::NamesIn;
using TestSupport::NamesInTurn;

namespace {

// Bytes enough to need several rounds of the copy's buffer, none of them alike in a row.
std::string patternBytes(std::size_t count)
{
    // Each byte is the low eight bits of (i * 7919) >> 3: i = 1 gives 989, stored as 221, and i =
    // 2 gives 1979, stored as 187.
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

// Copies with a cap on the size of written files at which the kernel kills the process, as an
// outside kill would at any moment, without leaving a core file behind.
void copyKilledPartWay(const std::string& source, const std::string& folder)
{
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // An ignored SIGXFSZ would make the write fail with EFBIG instead of killing the process, so
    // the default action is put back.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit size{100'000, 100'000};
    ::setrlimit(RLIMIT_FSIZE, &size);
    CopyFileExclusive(source, folder, NamesInTurn({"copy.bmp"}));
    // Reached only when the copy ends without the signal; exiting with status 0 then fails the
    // KilledBySignal expectation.
    std::_Exit(0);
}

} // namespace

TEST(CopyFileExclusive, CopiesBytesPermissionsAndLastWriteTime)
{
    TestSupport::SandboxTree tree{"target/"};
    const std::string bytes = patternBytes(200'000);
    const fs::path source = tree.add("caf\xe9.bmp", bytes);
    // utimensat takes the access time first and the last write time second, so only the second
    // pair, 1'500'000'000 s and 123'000'000 ns, is checked on the copy.
    const timespec times[2] = {{1'600'000'000, 0}, {1'500'000'000, 123'000'000}};
    // A source nobody may write gives a copy nobody may write, though the copy writes it.
    const std::pair<mode_t, std::string> modes[] = {
        {0640, "caf\xe9 0640.bmp"}, {0444, "0444.bmp"}, {0755, "0755.bmp"}};
    for (const auto& [mode, name] : modes) {
        ::chmod(source.c_str(), mode);
        ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);

        // Each mode is copied under its own name into the same folder, so the three copies build
        // up and the final listing shows that no other entry was left.
        ASSERT_EQ(CopyFileExclusive(source.string(), tree.path("target"), NamesInTurn({name})),
                  FileFault{})
            << name;
        const fs::path copy = tree.root() / "target" / name;
        EXPECT_EQ(TestSupport::FileBytes(copy), bytes) << name;
        // Masking with 07777 drops the file type bits and keeps the permission, set-id and sticky
        // bits, so 0444 must come out as exactly 0444.
        EXPECT_EQ(statusOf(copy).st_mode & 07777, mode) << name;
        EXPECT_EQ(statusOf(copy).st_mtim.tv_sec, 1'500'000'000) << name;
        EXPECT_EQ(statusOf(copy).st_mtim.tv_nsec, 123'000'000) << name;
    }
    EXPECT_EQ(NamesIn(tree.root() / "target"),
              (std::set<std::string>{"caf\xe9 0640.bmp", "0444.bmp", "0755.bmp"}));
}

TEST(CopyFileExclusive, CallsBackBetweenTheBlocksOfAFileOfSeveralOnly)
{
    TestSupport::SandboxTree tree{"target/"};
    struct Case {
        std::size_t bytes;
        int leastCalls;
        int mostCalls;
    };
    // The copy's block is 64 KiB; waiting for the disk may add calls.
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 0}, {65'536, 0, 0}, {65'537, 1, 1'000'000}, {300'000, 4, 1'000'000}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.bytes) + ".bmp";
        const std::string bytes = patternBytes(c.bytes);
        tree.add(name, bytes);
        int calls = 0;
        bool partialSeen = false;
        const fs::path copy = tree.root() / "target" / name;
        // Captures by reference, so each call adds to this case's count and compares against this
        // case's copy path and bytes.
        const auto betweenBlocks = [&] {
            ++calls;
            // Once placed the copy is whole, while its folder's entry syncs.
            partialSeen |= fs::exists(copy) && TestSupport::FileBytes(copy) != bytes;
        };
        ASSERT_EQ(CopyFileExclusive(tree.path(name), tree.path("target"), NamesInTurn({name}),
                                    betweenBlocks),
                  FileFault{})
            << name;
        EXPECT_GE(calls, c.leastCalls) << name;
        EXPECT_LE(calls, c.mostCalls) << name;
        EXPECT_FALSE(partialSeen) << name;
        EXPECT_EQ(TestSupport::FileBytes(tree.root() / "target" / name), bytes) << name;
    }
}

TEST(CopyFileExclusive, EmptyFileCopies)
{
    TestSupport::SandboxTree tree{"empty.bmp"};
    // An empty folder path names the sandbox root itself, and a zero-byte source must still give a
    // zero-length file, not no file.
    EXPECT_EQ(CopyFileExclusive(tree.path("empty.bmp"), tree.path(""), NamesInTurn({"copy.bmp"})),
              FileFault{});
    EXPECT_EQ(fs::file_size(tree.root() / "copy.bmp"), 0U);
}

TEST(CopyFileExclusive, NeverOverwritesAnExistingEntryAndTakesTheNextNameOffered)
{
    TestSupport::SandboxTree tree{"taken-folder.bmp/"};
    tree.add("source.bmp", "new");
    tree.add("taken.bmp", "old");
    // link.bmp points at a taken file and broken.bmp at nothing; both count as taken names, and
    // nowhere.bmp must never be created through the broken link.
    fs::create_symlink("taken.bmp", tree.root() / "link.bmp");
    fs::create_symlink("nowhere.bmp", tree.root() / "broken.bmp");

    // Offered no free name, the copy says that the names it was offered exist.
    for (const char* name : {"taken.bmp", "taken-folder.bmp", "link.bmp", "broken.bmp"}) {
        EXPECT_EQ(CopyFileExclusive(tree.path("source.bmp"), tree.path(""), NamesInTurn({name})),
                  FileFault::System(EEXIST))
            << name;
    }
    // The first two names are refused and the third is used, so a single call moves past taken
    // entries without failing.
    EXPECT_EQ(CopyFileExclusive(tree.path("source.bmp"), tree.path(""),
                                NamesInTurn({"taken.bmp", "broken.bmp", "free.bmp"})),
              FileFault{});
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "taken.bmp"), "old");
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "free.bmp"), "new");
    EXPECT_TRUE(fs::is_empty(tree.root() / "taken-folder.bmp"));
    EXPECT_FALSE(fs::exists(tree.root() / "nowhere.bmp"));
    EXPECT_EQ(NamesIn(tree.root()),
              (std::set<std::string>{"source.bmp", "taken.bmp", "link.bmp", "broken.bmp",
                                     "taken-folder.bmp", "free.bmp"}));
}

TEST(CopyFileExclusive, ANameTakenJustBeforeThePlacingIsKeptAndTheNextOneTaken)
{
    TestSupport::SandboxTree tree{"target/"};
    tree.add("source.bmp", "copied");
    // Creates x.bmp only when that name is handed out, so the copy meets it taken at placing,
    // keeps it and goes on to x_1.bmp.
    const auto intrude = [&tree](const std::string& name) {
        if (name == "x.bmp") {
            tree.add("target/x.bmp", "came first");
        }
    };

    EXPECT_EQ(CopyFileExclusive(tree.path("source.bmp"), tree.path("target"),
                                NamesInTurn({"x.bmp", "x_1.bmp"}, intrude)),
              FileFault{});
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "target/x.bmp"), "came first");
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "target/x_1.bmp"), "copied");
    EXPECT_EQ(NamesIn(tree.root() / "target"), (std::set<std::string>{"x.bmp", "x_1.bmp"}));
}

TEST(CopyFileExclusive, SourceThatIsNoRegularFileFailsAndSaysWhy)
{
    const TestSupport::SandboxTree tree{"folder.bmp/"};
    ASSERT_EQ(::mkfifo(tree.path("pipe.bmp").c_str(), 0644), 0);
    // A missing source reports the system's ENOENT, while a folder or a FIFO, which exist but are
    // not regular files, report NotARegularFile; in no case may copy.bmp appear.
    const std::pair<const char*, FileFault> cases[] = {
        {"missing.bmp", FileFault::System(ENOENT)},
        {"folder.bmp", {FileFault::NotARegularFile}},
        {"pipe.bmp", {FileFault::NotARegularFile}},
    };
    for (const auto& [name, fault] : cases) {
        EXPECT_EQ(CopyFileExclusive(tree.path(name), tree.path(""), NamesInTurn({"copy.bmp"})),
                  fault)
            << name;
        EXPECT_FALSE(fs::exists(tree.root() / "copy.bmp")) << name;
    }
}

TEST(CopyFileExclusive, TargetFolderMissingOrNotWritableFailsWithTheSystemsReasonAndSourceStays)
{
    TestSupport::SandboxTree tree{"readonly/"};
    tree.add("source.bmp", "keep");
    // The folder gets read and search permission but no write permission, so no new entry can be
    // made in it.
    fs::permissions(tree.root() / "readonly", fs::perms::owner_read | fs::perms::owner_exec |
                                                  fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(
        CopyFileExclusive(tree.path("source.bmp"), tree.path("missing"), NamesInTurn({"s.bmp"})),
        FileFault::System(ENOENT));
    {
        // The EACCES case runs inside this scope, as permission bits alone do not stop a
        // privileged process from adding the entry.
        const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());
        EXPECT_EQ(CopyFileExclusive(tree.path("source.bmp"), tree.path("readonly"),
                                    NamesInTurn({"s.bmp"})),
                  FileFault::System(EACCES));
    }
    // Neither failure may leave a partial copy in the read-only folder or touch the source.
    EXPECT_TRUE(fs::is_empty(tree.root() / "readonly"));
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "source.bmp"), "keep");
}

TEST(CopyFileExclusive, WriteCutShortLeavesNothingBehindAndSaysWhy)
{
    TestSupport::SandboxTree tree{"target/"};
    const std::string bytes = patternBytes(300'000);
    tree.add("source.bmp", bytes);

    FileFault fault;
    {
        // The writes fail part way, as on a full disk.
        const TestSupport::FileSizeLimit limit(100'000);
        // The limit holds only inside this block, so the checks after it can read the 300'000-byte
        // source, whose copy fails part way past 100'000 bytes.
        fault = CopyFileExclusive(tree.path("source.bmp"), tree.path("target"),
                                  NamesInTurn({"copy.bmp"}));
    }

    EXPECT_EQ(fault, FileFault::System(EFBIG));
    // Empty means that no part-written file remains, under the chosen name or any other.
    EXPECT_TRUE(fs::is_empty(tree.root() / "target"));
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "source.bmp"), bytes);
}

TEST(CopyFileExclusiveDeathTest, AProgramKilledWhileCopyingLeavesNoFileUnderTheName)
{
    TestSupport::SandboxTree tree{"target/"};
    const std::string bytes = patternBytes(300'000);
    tree.add("source.bmp", bytes);

    // The kernel kills the copying process at the write that passes the limit.
    EXPECT_EXIT(copyKilledPartWay(tree.path("source.bmp"), tree.path("target")),
                ::testing::KilledBySignal(SIGXFSZ), "");

    // The child ran the copy and was killed; the parent finds the folder empty, so nothing the
    // killed copy wrote is left under any name there.
    EXPECT_TRUE(fs::is_empty(tree.root() / "target"));
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "source.bmp"), bytes);
}
