#include "rtl/FileCopy.h"

#include "rtl/Descriptor.h"
#include "rtl/PendingFile.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int target, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(target, bytes, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

constexpr std::size_t BlockBytes = std::size_t{1} << 16;

bool copyBytes(int source, int target, const BetweenBlocks& betweenBlocks)
{
    std::array<char, BlockBytes> buffer{};
    for (bool first = true;; first = false) {
        const ssize_t read = ::read(source, buffer.data(), buffer.size());
        if (read == 0) {
            return true;
        }
        if (read < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (!first && betweenBlocks) {
            betweenBlocks();
        }
        if (!writeAll(target, buffer.data(), static_cast<std::size_t>(read))) {
            return false;
        }
    }
}

// A file system that keeps no permissions (FAT) refuses the change; the copy is no worse for it.
void keepModeAndTimes(int target, const struct stat& status)
{
    const std::array<timespec, 2> times{status.st_atim, status.st_mtim};
    ::fchmod(target, status.st_mode & 0777);
    ::futimens(target, times.data());
}

// Syncing waits until the disk holds what was written: for a big copy a second or more on a
// busy disk, for its folder's entry tens of milliseconds. With a caller to serve, the wait is on
// a thread of its own while this thread goes on calling serve every few milliseconds. Gives
// fsync's error number, 0 when it succeeded.
int syncServing(int descriptor, const BetweenBlocks& serve)
{
    const auto sync = [descriptor] { return ::fsync(descriptor) == 0 ? 0 : errno; };
    if (!serve) {
        return sync();
    }
    std::future<int> synced = std::async(std::launch::async, sync);
    while (synced.wait_for(std::chrono::milliseconds(4)) != std::future_status::ready) {
        serve();
    }
    return synced.get();
}

bool syncFolder(int folder, const BetweenBlocks& serve)
{
    // Some file systems cannot sync a folder and say so; their entries are as safe as they get.
    const int error = syncServing(folder, serve);
    return error == 0 || error == EINVAL;
}

} // namespace

int OpenRegularFile(const std::string& path, struct stat& status)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file >= 0 && (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(file);
        return -1;
    }
    return file;
}

bool CopyFileExclusive(const std::string& source, const std::string& folder,
                       const NextTargetName& nextName, const BetweenBlocks& betweenBlocks)
{
    struct stat status {};
    const Descriptor input(OpenRegularFile(source, status));
    return input.valid() &&
           CopyOpenFileExclusive(input.get(), status, folder, nextName, betweenBlocks);
}

bool CopyOpenFileExclusive(int input, const struct stat& status, const std::string& folder,
                           const NextTargetName& nextName, const BetweenBlocks& betweenBlocks)
{
    const Descriptor target(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!target.valid()) {
        return false;
    }
    PendingFile copy(target.get());
    if (!copy.valid() || !copyBytes(input, copy.descriptor(), betweenBlocks)) {
        return false;
    }
    keepModeAndTimes(copy.descriptor(), status);
    // A file of one block is copied between two calls of its caller's, as any small step is.
    const BetweenBlocks whileSyncing =
        status.st_size > static_cast<off_t>(BlockBytes) ? betweenBlocks : BetweenBlocks{};
    if (syncServing(copy.descriptor(), whileSyncing) != 0) {
        return false;
    }
    const Placing placing = PlaceUnderFreeName(
        nextName, [&copy](const std::string& name) { return copy.PlaceAs(name); });
    return placing == Placing::Placed && syncFolder(target.get(), whileSyncing);
}
