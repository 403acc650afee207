/*
 * Tests PrivateRuntimeFolder. When XDG_RUNTIME_DIR is unset or empty, constructing it must create
 * a folder under the temp directory that only the owner can use, and point the variable at that
 * folder. Destroying it must remove the folder and unset the variable, and so must the process
 * ending by SIGINT, SIGTERM or SIGHUP. A session's own value is left in place. The fixture reads
 * the variable when it is built and writes it back in TearDown, so each test can unset or replace
 * it freely.
 */
#include "application/PrivateRuntimeFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* RuntimeVariable = "XDG_RUNTIME_DIR";

// Reads the environment on every call, so checks see what PrivateRuntimeFolder has just set or
// removed; an unset variable gives nullopt and an empty one gives an empty string.
std::optional<std::string> RuntimeFolder()
{
    const char* value = std::getenv(RuntimeVariable);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// Gives each test the variable it needs and puts the sandbox's value back afterwards.
class PrivateRuntimeFolderTest : public ::testing::Test {
  protected:
    void TearDown() override { setenv(RuntimeVariable, saved_.c_str(), 1); }

  private:
    // Captured when the fixture is built, before the test body touches the variable; an unset
    // variable is kept as an empty string.
    const std::string saved_ = RuntimeFolder().value_or(std::string());
};

} // namespace

TEST_F(PrivateRuntimeFolderTest, WithoutASessionTheRunGetsAFolderOfItsOwnRemovedAtItsEnd)
{
    // An unset variable and one set to an empty string both count as having no session, so each
    // must get a private folder.
    for (const bool setButEmpty : {false, true}) {
        if (setButEmpty) {
            setenv(RuntimeVariable, "", 1);
        } else {
            unsetenv(RuntimeVariable);
        }
        std::string folder;
        {
            const PrivateRuntimeFolder runtime;
            ASSERT_TRUE(RuntimeFolder().has_value());
            folder = *RuntimeFolder();
            struct stat status {};
            ASSERT_EQ(stat(folder.c_str(), &status), 0) << folder;
            EXPECT_TRUE(S_ISDIR(status.st_mode));
            // The mask 07777 drops the file-type bits, so stray setuid, setgid or sticky bits
            // would also fail the check against 0700.
            EXPECT_EQ(status.st_mode & 07777, 0700u);
            EXPECT_EQ(status.st_uid, geteuid());
            EXPECT_EQ(std::filesystem::path(folder).parent_path(),
                      std::filesystem::temp_directory_path());
        }
        // Leaving the scope destroyed runtime, which must delete the folder and unset the variable
        // again.
        EXPECT_FALSE(std::filesystem::exists(folder));
        EXPECT_FALSE(RuntimeFolder().has_value());
    }
}

TEST_F(PrivateRuntimeFolderTest, TheSessionsFolderIsKept)
{
    const std::string session = ::testing::TempDir() + "session-runtime";
    setenv(RuntimeVariable, session.c_str(), 1);
    {
        const PrivateRuntimeFolder runtime;
        // A non-empty session value is used as it stands: the object neither replaces it nor
        // removes it at the end.
        EXPECT_EQ(RuntimeFolder(), session);
    }
    EXPECT_EQ(RuntimeFolder(), session);
}

TEST_F(PrivateRuntimeFolderTest, EndedByASignalTheRunStillTakesItsFolderAway)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        unsetenv(RuntimeVariable);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // The child makes the folder, sends its path through the pipe, then raises the signal;
        // _exit(1) is reached only if the signal did not end it.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            const PrivateRuntimeFolder runtime;
            const std::string folder = RuntimeFolder().value_or(std::string());
            if (write(pipeEnds[1], folder.c_str(), folder.size()) < 0) {
                _exit(2);
            }
            close(pipeEnds[1]);
            raise(signal);
            _exit(1);
        }
        // The parent closes its write end so the read below sees end of file if the child dies
        // before writing.
        close(pipeEnds[1]);
        char folder[4096] = {};
        // One byte is held back so the buffer stays zero-terminated for the exists check below.
        ASSERT_GT(read(pipeEnds[0], folder, sizeof folder - 1), 0);
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child must have died by the signal itself, so the folder's removal cannot have come
        // from a normal exit.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
    }
}
