/*
 * Starts "sleep 600" in the given folder, using posix_spawnp with a change-folder file action. It
 * keeps the child's pid so that procFolder can name its /proc entry and the destructor can kill
 * and reap it.
 */
#include "ProcessInFolder.h"

#include <stdexcept>
#include <string>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace TestSupport {

ProcessInFolder::ProcessInFolder(const std::filesystem::path& folder)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The non-portable chdir file action moves only the child into the folder; the test's own
    // working folder stays unchanged.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    char sleep[] = "sleep";
    char seconds[] = "600";
    char* arguments[] = {sleep, seconds, nullptr};
    // The spawn returns once the child runs its program, so its working folder is set by then.
    const int error = ::posix_spawnp(&pid_, "sleep", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start a process in " + folder.string());
    }
}

// Waiting after SIGKILL reaps the child, so no zombie is left behind.
ProcessInFolder::~ProcessInFolder()
{
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

std::filesystem::path ProcessInFolder::procFolder() const
{
    return "/proc/" + std::to_string(pid_);
}

} // namespace TestSupport
