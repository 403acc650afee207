#include "rtl/FileMove.h"

#include "rtl/Descriptor.h"

#include "FileFaultPrinting.h"
#include "Sandbox.h"
#include "TargetNames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;
using TestSupport::NamesIn;
using TestSupport::NamesInTurn;

namespace {

enum class Target { SameFileSystem, OtherFileSystem };

struct stat statusOf(const fs::path& file)
{
    struct stat status {};
    ::lstat(file.c_str(), &status);
    return status;
}

// A file to move out of "src", into a folder on the same file system (a rename) or on another
// one (a copy, then the source removed); where the machine has no second file system, the
// tests of that kind are skipped.
class FileMoveTest : public ::testing::TestWithParam<Target> {
  protected:
    void SetUp() override
    {
        source = tree.add("src/x.bmp", "pixels");
        ::chmod(source.c_str(), 0640);
        TestSupport::SetLastWriteTime(source, 1'500'000'000);
        before = statusOf(source);
        if (GetParam() == Target::SameFileSystem) {
            target = tree.add("dst/");
            return;
        }
        const auto parent = TestSupport::OtherFileSystemFolder();
        if (!parent) {
            GTEST_SKIP() << "no second file system to move to";
        }
        other = std::make_unique<TestSupport::SandboxTree>(TestSupport::InFolder{*parent});
        target = other->root();
    }

    bool renames() const { return GetParam() == Target::SameFileSystem; }

    void addTarget(const std::string& name, const std::string& bytes)
    {
        TestSupport::SandboxTree& holder = other ? *other : tree;
        holder.add(fs::relative(target / name, holder.root()).string(), bytes);
    }

    MoveOutcome move(NextTargetName names)
    {
        return MoveFileExclusive(source.string(), target.string(), names);
    }

    void expectMovedTo(const std::string& name)
    {
        EXPECT_FALSE(fs::exists(fs::symlink_status(source)));
        const fs::path moved = target / name;
        EXPECT_EQ(TestSupport::FileBytes(moved), "pixels");
        EXPECT_EQ(statusOf(moved).st_mode & 07777, 0640U);
        EXPECT_EQ(statusOf(moved).st_mtim.tv_sec, 1'500'000'000);
    }

    void expectSourceStays()
    {
        EXPECT_EQ(TestSupport::FileBytes(source), "pixels");
        EXPECT_EQ(statusOf(source).st_ino, before.st_ino);
    }

    TestSupport::SandboxTree tree;
    std::unique_ptr<TestSupport::SandboxTree> other;
    fs::path source;
    fs::path target;
    struct stat before {};
};

} // namespace

TEST_P(FileMoveTest, KeepsBytesPermissionsAndTimeAndWithinOneFileSystemTheFileItself)
{
    ASSERT_EQ(move(NamesInTurn({"y.bmp"})).kind, MoveOutcome::Moved);
    expectMovedTo("y.bmp");
    const struct stat moved = statusOf(target / "y.bmp");
    EXPECT_EQ(moved.st_dev == before.st_dev && moved.st_ino == before.st_ino, renames());
    EXPECT_EQ(NamesIn(target), std::set<std::string>{"y.bmp"});
    EXPECT_TRUE(fs::is_empty(tree.root() / "src"));
}

TEST_P(FileMoveTest, ANameTakenBeforeOrMeanwhileIsNeverReplaced)
{
    addTarget("taken.bmp", "old");
    EXPECT_EQ(move(NamesInTurn({"taken.bmp"})).kind, MoveOutcome::NotMoved);
    expectSourceStays();

    // Another file gets "y.bmp" after the name was chosen, just before the move gives it.
    const auto intrude = [this](const std::string& name) {
        if (name == "y.bmp") {
            addTarget(name, "came first");
        }
    };
    ASSERT_EQ(move(NamesInTurn({"taken.bmp", "y.bmp", "y_1.bmp"}, intrude)).kind,
              MoveOutcome::Moved);
    expectMovedTo("y_1.bmp");
    EXPECT_EQ(TestSupport::FileBytes(target / "taken.bmp"), "old");
    EXPECT_EQ(TestSupport::FileBytes(target / "y.bmp"), "came first");
    EXPECT_EQ(NamesIn(target), (std::set<std::string>{"taken.bmp", "y.bmp", "y_1.bmp"}));
}

TEST_P(FileMoveTest, AFullTargetLeavesTheSourceAndNothingInTheTarget)
{
    tree.add("src/x.bmp", std::string(300'000, 'x'));
    MoveOutcome moved;
    {
        const TestSupport::FileSizeLimit limit(100'000);
        moved = move(NamesInTurn({"y.bmp"}));
    }
    // A rename writes no byte, so only the copy runs into the full disk.
    EXPECT_EQ(moved.kind, renames() ? MoveOutcome::Moved : MoveOutcome::NotMoved);
    EXPECT_EQ(moved.fault, renames() ? FileFault{} : FileFault::System(EFBIG));
    if (!renames()) {
        EXPECT_EQ(TestSupport::FileBytes(source), std::string(300'000, 'x'));
        EXPECT_TRUE(fs::is_empty(target));
    }
}

TEST_P(FileMoveTest, ASourceThatCannotLeaveItsFolderStays)
{
    fs::permissions(tree.root() / "src",
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(source, fs::perms::others_read, fs::perm_options::add);
    fs::permissions(target, fs::perms::all);
    MoveOutcome moved;
    {
        const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());
        moved = move(NamesInTurn({"y.bmp"}));
    }
    expectSourceStays();
    // The copy across file systems is made before the source is found to stay; no byte is lost,
    // and the outcome says why the source stayed.
    EXPECT_EQ(moved.kind, renames() ? MoveOutcome::NotMoved : MoveOutcome::CopiedOnly);
    EXPECT_EQ(moved.fault, FileFault::System(EACCES));
    EXPECT_EQ(NamesIn(target),
              renames() ? std::set<std::string>{} : std::set<std::string>{"y.bmp"});
}

TEST_P(FileMoveTest, ALinkIsReplacedByACopyOfItsFile)
{
    const fs::path link = tree.root() / "src/link.bmp";
    fs::create_symlink("x.bmp", link);
    ASSERT_EQ(MoveFileExclusive(link.string(), target.string(), NamesInTurn({"y.bmp"})).kind,
              MoveOutcome::Moved);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target / "y.bmp")));
    EXPECT_EQ(TestSupport::FileBytes(target / "y.bmp"), "pixels");
    expectSourceStays();
}

TEST_P(FileMoveTest, NoFileNoMove)
{
    tree.add("src/folder.bmp/");
    const std::pair<const char*, FileFault> cases[] = {
        {"missing.bmp", FileFault::System(ENOENT)},
        {"folder.bmp", {FileFault::NotARegularFile}},
    };
    for (const auto& [name, fault] : cases) {
        const MoveOutcome moved =
            MoveFileExclusive(tree.path("src/") + name, target.string(), NamesInTurn({"y.bmp"}));
        EXPECT_EQ(moved.kind, MoveOutcome::NotMoved) << name;
        EXPECT_EQ(moved.fault, fault) << name;
    }
    // Offered no name, the file stays as it would where every name offered is taken.
    const MoveOutcome unnamed = move(NamesInTurn({}));
    EXPECT_EQ(unnamed.kind, MoveOutcome::NotMoved);
    EXPECT_EQ(unnamed.fault, FileFault::System(EEXIST));
    EXPECT_TRUE(fs::is_empty(target));
    expectSourceStays();
}

INSTANTIATE_TEST_SUITE_P(Target, FileMoveTest,
                         ::testing::Values(Target::SameFileSystem, Target::OtherFileSystem),
                         [](const ::testing::TestParamInfo<Target>& named) {
                             return named.param == Target::SameFileSystem
                                        ? std::string("SameFileSystem")
                                        : std::string("OtherFileSystem");
                         });

TEST(FileMoveAcrossFileSystems, ASourceReplacedDuringTheCopyIsNotRemoved)
{
    const auto parent = TestSupport::OtherFileSystemFolder();
    if (!parent) {
        GTEST_SKIP() << "no second file system to move to";
    }
    TestSupport::SandboxTree tree;
    TestSupport::SandboxTree target{TestSupport::InFolder{*parent}};
    const fs::path source = tree.add("x.bmp", "copied");
    target.add("taken.bmp", "old");
    // Another file takes the source's name after the bytes were copied, when the copy finds
    // its first name taken and asks for the next.
    const auto replace = [&tree](const std::string& name) {
        if (name == "y.bmp") {
            tree.add("other.bmp", "came later");
            fs::rename(tree.root() / "other.bmp", tree.root() / "x.bmp");
        }
    };
    const MoveOutcome moved = MoveFileExclusive(source.string(), target.root().string(),
                                                NamesInTurn({"taken.bmp", "y.bmp"}, replace));
    EXPECT_EQ(moved.kind, MoveOutcome::CopiedOnly);
    EXPECT_EQ(moved.fault, FileFault{FileFault::SourceReplaced});
    EXPECT_EQ(TestSupport::FileBytes(target.root() / "y.bmp"), "copied");
    EXPECT_EQ(TestSupport::FileBytes(source), "came later");
}

TEST(FileMoveAcrossFileSystems, AFileSwappedInForTheCopyAndOutAgainLeavesTheSourceInPlace)
{
    const auto parent = TestSupport::OtherFileSystemFolder();
    if (!parent) {
        GTEST_SKIP() << "no second file system to move to";
    }
    TestSupport::SandboxTree tree;
    TestSupport::SandboxTree target{TestSupport::InFolder{*parent}};
    const fs::path source = tree.add("x.bmp", "original");
    const fs::path aside = tree.root() / "aside.bmp";
    // The first name is asked for before the source is opened: the source is put aside and
    // another file takes its name, and that name is then found taken once the bytes are
    // copied, so the next name is asked for: the source comes back in place of the other.
    const auto swap = [&](const std::string& name) {
        if (name == "y.bmp") {
            fs::rename(source, aside);
            tree.add("x.bmp", "swapped in");
            target.add("y.bmp", "taken");
        } else {
            fs::rename(aside, source);
        }
    };
    const MoveOutcome moved = MoveFileExclusive(source.string(), target.root().string(),
                                                NamesInTurn({"y.bmp", "y_1.bmp"}, swap));
    EXPECT_EQ(moved.kind, MoveOutcome::CopiedOnly);
    EXPECT_EQ(moved.fault, FileFault{FileFault::SourceReplaced});
    EXPECT_EQ(TestSupport::FileBytes(target.root() / "y_1.bmp"), "swapped in");
    EXPECT_EQ(TestSupport::FileBytes(source), "original");
}

namespace {

// On some kernels a file's times come from a clock that moves on in steps of a few
// milliseconds, and a change made in the step of the one before leaves the times as they
// were. Waits until that clock has passed the file's last change of status, so that the next
// change shows.
void LetTheFileClockPass(const fs::path& file)
{
    const timespec changed = statusOf(file).st_ctim;
    for (;;) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (now.tv_sec > changed.tv_sec ||
            (now.tv_sec == changed.tv_sec && now.tv_nsec > changed.tv_nsec)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void WriteInPlace(const fs::path& file, const std::string& bytes)
{
    const Descriptor writing(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_EQ(::pwrite(writing.get(), bytes.data(), bytes.size(), 0),
              static_cast<ssize_t>(bytes.size()));
}

// Moves of "x.bmp" (bytes "copied", an old last write) to another file system, which copy the
// file and then remove the source; skipped where the machine has no second file system.
class MoveByCopyTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        const auto parent = TestSupport::OtherFileSystemFolder();
        if (!parent) {
            GTEST_SKIP() << "no second file system to move to";
        }
        target = std::make_unique<TestSupport::SandboxTree>(TestSupport::InFolder{*parent});
        target->add("taken.bmp", "old");
        makeSource();
    }

    void TearDown() override { SetBeforeSourceRemovalHook({}); }

    void makeSource()
    {
        tree.add("x.bmp", "copied");
        TestSupport::SetLastWriteTime(source, 1'500'000'000);
        LetTheFileClockPass(source);
    }

    // The copy finds "taken.bmp" taken once its bytes are copied, and asks for the name given:
    // the hook, when set, runs at that moment, after the copy and before its placing.
    MoveOutcome move(const std::string& name, std::function<void()> whileCopying = {})
    {
        return MoveFileExclusive(source.string(), target->root().string(),
                                 NamesInTurn({"taken.bmp", name}, [&](const std::string& asked) {
                                     if (asked == name && whileCopying) {
                                         whileCopying();
                                     }
                                 }));
    }

    TestSupport::SandboxTree tree;
    std::unique_ptr<TestSupport::SandboxTree> target;
    const fs::path source = tree.root() / "x.bmp";
};

} // namespace

TEST_F(MoveByCopyTest, AFileSwappedUnderTheSourcesNameJustBeforeItsRemovalStays)
{
    const fs::path neighbour = tree.add("n.bmp", "neighbour");
    // As another program exchanging the two names over and over would, at the worst moment:
    // the source was found unchanged under its name and is about to be removed.
    SetBeforeSourceRemovalHook([&] {
        ASSERT_EQ(
            ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, neighbour.c_str(), RENAME_EXCHANGE), 0);
    });

    const MoveOutcome moved = move("y.bmp");

    EXPECT_EQ(moved.kind, MoveOutcome::CopiedOnly);
    EXPECT_EQ(moved.fault, FileFault{FileFault::SourceReplaced});
    EXPECT_EQ(TestSupport::FileBytes(target->root() / "y.bmp"), "copied");
    EXPECT_EQ(TestSupport::FileBytes(source), "neighbour");
    EXPECT_EQ(TestSupport::FileBytes(neighbour), "copied");
    EXPECT_EQ(NamesIn(tree.root()), (std::set<std::string>{"x.bmp", "n.bmp"}));
}

TEST_F(MoveByCopyTest, ASourceChangedWhileItWasCopiedStaysBesideItsCopy)
{
    struct Case {
        const char* change;
        std::function<void()> make;
        std::string sourceAfter;
        bool justBeforeRemoval = false;
    };
    const std::vector<Case> cases = {
        {"written in place", [this] { WriteInPlace(source, "COPIED"); }, "COPIED"},
        {"lengthened",
         [this] { std::ofstream(source, std::ios::binary | std::ios::app) << "+more"; },
         "copied+more"},
        {"cut short", [this] { fs::resize_file(source, 3); }, "cop"},
        // Only its last change of status tells it.
        {"written in place, its times put back",
         [this] {
             WriteInPlace(source, "COPIED");
             TestSupport::SetLastWriteTime(source, 1'500'000'000);
         },
         "COPIED"},
        {"written in place once found unchanged", [this] { WriteInPlace(source, "COPIED"); },
         "COPIED", true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        makeSource();
        const std::string name = "y" + std::to_string(i) + ".bmp";
        SetBeforeSourceRemovalHook(c.justBeforeRemoval ? c.make : std::function<void()>());

        const MoveOutcome moved = move(name, c.justBeforeRemoval ? nullptr : c.make);

        EXPECT_EQ(moved.kind, MoveOutcome::CopiedOnly) << c.change;
        EXPECT_EQ(moved.fault, FileFault{FileFault::SourceChanged}) << c.change;
        EXPECT_EQ(TestSupport::FileBytes(target->root() / name), "copied") << c.change;
        EXPECT_EQ(TestSupport::FileBytes(source), c.sourceAfter) << c.change;
        EXPECT_EQ(NamesIn(tree.root()), std::set<std::string>{"x.bmp"}) << c.change;
    }
}
