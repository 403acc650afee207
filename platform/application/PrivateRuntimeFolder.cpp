#include "application/PrivateRuntimeFolder.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <climits>
#include <unistd.h>

namespace {

constexpr const char* RuntimeVariable = "XDG_RUNTIME_DIR";

// The signals that end a program started from a terminal: Ctrl+C, kill, the terminal closing.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The folder made for this run, for the signal handler, which may use no allocation.
char madeFolder[PATH_MAX];

// Ended by a signal, the program still takes its folder away (nothing is kept in it, so
// rmdir, which a handler may call, removes it), then ends as the signal asks.
extern "C" void RemoveFolderAndEnd(int signal)
{
    rmdir(madeFolder);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder()
{
    const char* set = std::getenv(RuntimeVariable);
    if (set != nullptr && *set != '\0') {
        return;
    }
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        return;
    }
    std::string name = (temporary / "orvane-runtime-XXXXXX").string();
    // mkdtemp makes a folder that did not exist, owned by this user and open to no one else.
    if (name.size() >= sizeof madeFolder || mkdtemp(name.data()) == nullptr) {
        return;
    }
    made_ = name;
    setenv(RuntimeVariable, made_.c_str(), 1);
    std::strcpy(madeFolder, made_.c_str());
    for (const int signal : EndingSignals) {
        // A signal the program was started to ignore stays ignored.
        if (std::signal(signal, RemoveFolderAndEnd) == SIG_IGN) {
            std::signal(signal, SIG_IGN);
        }
    }
}

PrivateRuntimeFolder::~PrivateRuntimeFolder()
{
    if (made_.empty()) {
        return;
    }
    for (const int signal : EndingSignals) {
        if (std::signal(signal, SIG_DFL) == SIG_IGN) {
            std::signal(signal, SIG_IGN);
        }
    }
    unsetenv(RuntimeVariable);
    std::error_code error;
    std::filesystem::remove_all(made_, error);
}
