#include "rtl/PendingFile.h"

#include "Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using TestSupport::NamesIn;

namespace {

// Both ways of keeping a file nameless: every behaviour must hold for each.
class PendingFileTest : public ::testing::TestWithParam<PendingFile::Naming> {
  protected:
    void write(const PendingFile& file, const std::string& bytes)
    {
        ASSERT_EQ(::write(file.descriptor(), bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }

    TestSupport::SandboxTree tree;
    const Descriptor folder{::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
};

} // namespace

TEST_P(PendingFileTest, StandsUnderNoVisibleNameUntilPlacedAndThenUnderItsNameOnly)
{
    PendingFile file(folder.get(), GetParam());
    ASSERT_TRUE(file.valid());
    // This test's file systems make unnamed files; a hidden name is asked for explicitly.
    EXPECT_EQ(file.unnamed(), GetParam() == PendingFile::Naming::UnnamedWherePossible);
    write(file, "pixels");
    for (const std::string& name : NamesIn(tree.root())) {
        EXPECT_EQ(name.front(), '.') << name;
    }

    EXPECT_EQ(file.PlaceAs("x.bmp"), Placing::Placed);
    EXPECT_EQ(NamesIn(tree.root()), std::set<std::string>{"x.bmp"});
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "x.bmp"), "pixels");
}

TEST_P(PendingFileTest, ADroppedFileLeavesNothing)
{
    {
        const PendingFile file(folder.get(), GetParam());
        write(file, "half");
    }
    EXPECT_TRUE(fs::is_empty(tree.root()));
}

TEST_P(PendingFileTest, ATakenNameIsNeverReplacedAndAnotherNameMayFollow)
{
    tree.add("x.bmp", "old");
    tree.add("folder.bmp/");
    fs::create_symlink("nowhere.bmp", tree.root() / "broken.bmp");
    {
        PendingFile file(folder.get(), GetParam());
        write(file, "new");
        for (const char* taken : {"x.bmp", "folder.bmp", "broken.bmp"}) {
            EXPECT_EQ(file.PlaceAs(taken), Placing::NameTaken) << taken;
        }
        EXPECT_EQ(file.PlaceAs("x_1.bmp"), Placing::Placed);
    }
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "x.bmp"), "old");
    EXPECT_EQ(TestSupport::FileBytes(tree.root() / "x_1.bmp"), "new");
    EXPECT_FALSE(fs::exists(tree.root() / "nowhere.bmp"));
    EXPECT_EQ(NamesIn(tree.root()),
              (std::set<std::string>{"x.bmp", "x_1.bmp", "folder.bmp", "broken.bmp"}));
}

TEST_P(PendingFileTest, AFolderThatTakesNoNewFileGivesNone)
{
    const fs::path readonly = tree.add("readonly/");
    fs::permissions(readonly, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    const Descriptor closed(::open(readonly.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    {
        const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());
        PendingFile file(closed.get(), GetParam());
        EXPECT_FALSE(file.valid());
        EXPECT_EQ(file.PlaceAs("x.bmp"), Placing::Failed);
    }
    EXPECT_TRUE(fs::is_empty(readonly));
}

TEST(HiddenPendingFile, WhoseNameVanishedIsNotPlacedAndTellsWhy)
{
    TestSupport::SandboxTree tree;
    const Descriptor folder(::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    PendingFile file(folder.get(), PendingFile::Naming::Hidden);
    ASSERT_EQ(::write(file.descriptor(), "pixels", 6), 6);
    // Removed by another program, as a sweep of leftovers by a copy elsewhere once did.
    for (const std::string& name : NamesIn(tree.root())) {
        fs::remove(tree.root() / name);
    }
    errno = 0;
    EXPECT_EQ(file.PlaceAs("x.bmp"), Placing::Failed);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(fs::is_empty(tree.root()));
}

namespace {

// A program killed while its file is pending under a hidden name, before it could drop it.
void KilledWhilePending(int folder)
{
    const PendingFile file(folder, PendingFile::Naming::Hidden);
    // Whether the bytes went makes no difference to what is left.
    const ssize_t written = ::write(file.descriptor(), "half", 4);
    static_cast<void>(written);
    ::raise(SIGKILL);
}

// Where this test runs, as a hidden name tells it: this boot of the machine (its identity
// without dashes) and the process-number namespace.
std::string BootHere()
{
    std::string boot = TestSupport::FileBytes("/proc/sys/kernel/random/boot_id");
    boot.erase(
        std::remove_if(boot.begin(), boot.end(), [](char c) { return c == '-' || c == '\n'; }),
        boot.end());
    return boot;
}

ino_t PidNamespaceHere()
{
    struct stat status {};
    ::stat("/proc/self/ns/pid", &status);
    return status.st_ino;
}

} // namespace

TEST(PendingFileDeathTest, OnlyAHiddenNameOfAProgramKilledWhereThisOneRunsIsRemoved)
{
    TestSupport::SandboxTree tree;
    const Descriptor folder(::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_EXIT(KilledWhilePending(folder.get()), ::testing::KilledBySignal(SIGKILL), "");
    const std::set<std::string> left = NamesIn(tree.root());
    ASSERT_EQ(left.size(), 1U);
    const std::string boot = BootHere();
    const std::string pidNamespace = std::to_string(PidNamespaceHere());
    ASSERT_EQ(boot.size(), 32U);
    const std::string stem = ".orvane-copy-" + boot + "-" + pidNamespace + "-";
    ASSERT_EQ(left.begin()->rfind(stem, 0), 0U) << *left.begin();
    const std::string killed = left.begin()->substr(stem.size());
    const std::string dead = killed.substr(0, killed.find('-'));

    // The same process number on another machine or an earlier boot, in another process
    // namespace here, or in a name that does not say where: each may be a copy still running
    // there. Besides, the name of a program still running (this one) and names of other kinds.
    const std::string otherBoot(32, 'f');
    const std::string otherNamespace = std::to_string(PidNamespaceHere() + 1);
    const std::set<std::string> staying = {
        ".orvane-copy-" + otherBoot + "-" + pidNamespace + "-" + dead + "-0",
        ".orvane-copy-" + boot + "-" + otherNamespace + "-" + dead + "-0",
        ".orvane-copy-" + dead + "-0",
        stem + std::to_string(::getpid()) + "-999999",
        stem + "1x-1",
        stem + "12",
        stem + "1-",
        "x.bmp"};
    for (const std::string& name : staying) {
        tree.add(name, "kept");
    }

    PendingFile file(folder.get(), PendingFile::Naming::Hidden);
    EXPECT_EQ(file.PlaceAs("copy.bmp"), Placing::Placed);

    std::set<std::string> expected = staying;
    expected.insert("copy.bmp");
    EXPECT_EQ(NamesIn(tree.root()), expected);
}

INSTANTIATE_TEST_SUITE_P(Naming, PendingFileTest,
                         ::testing::Values(PendingFile::Naming::UnnamedWherePossible,
                                           PendingFile::Naming::Hidden),
                         [](const ::testing::TestParamInfo<PendingFile::Naming>& named) {
                             return named.param == PendingFile::Naming::Hidden
                                        ? std::string("Hidden")
                                        : std::string("UnnamedWherePossible");
                         });
