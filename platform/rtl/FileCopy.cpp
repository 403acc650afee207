#include "rtl/FileCopy.h"

#include "rtl/Descriptor.h"
#include "rtl/PendingFile.h"
#include "rtl/WriteAll.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
        if (!WriteAll(target, buffer.data(), static_cast<std::size_t>(read))) {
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

// Gives the error of the sync as syncServing does.
int syncFolder(int folder, const BetweenBlocks& serve)
{
    // Some file systems cannot sync a folder and say so; their entries are as safe as they get.
    const int error = syncServing(folder, serve);
    return error == EINVAL ? 0 : error;
}

} // namespace

int OpenRegularFile(const std::string& path, struct stat& status, FileFault& fault)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        fault = FileFault::System(errno);
        return -1;
    }
    if (::fstat(file, &status) != 0) {
        fault = FileFault::System(errno);
    } else if (!S_ISREG(status.st_mode)) {
        fault = {FileFault::NotARegularFile};
    } else {
        return file;
    }
    ::close(file);
    return -1;
}

FileFault CopyFileExclusive(const std::string& source, const std::string& folder,
                            const NextTargetName& nextName, const BetweenBlocks& betweenBlocks)
{
    struct stat status {};
    FileFault fault;
    const Descriptor input(OpenRegularFile(source, status, fault));
    return input.valid()
               ? CopyOpenFileExclusive(input.get(), status, folder, nextName, betweenBlocks)
               : fault;
}

FileFault CopyOpenFileExclusive(int input, const struct stat& status, const std::string& folder,
                                const NextTargetName& nextName, const BetweenBlocks& betweenBlocks)
{
    const Descriptor target(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!target.valid()) {
        return FileFault::System(errno);
    }
    PendingFile copy(target.get());
    if (!copy.valid() || !copyBytes(input, copy.descriptor(), betweenBlocks)) {
        return FileFault::System(errno);
    }
    keepModeAndTimes(copy.descriptor(), status);
    // A file of one block is copied between two calls of its caller's, as any small step is.
    const BetweenBlocks whileSyncing =
        status.st_size > static_cast<off_t>(BlockBytes) ? betweenBlocks : BetweenBlocks{};
    if (const int error = syncServing(copy.descriptor(), whileSyncing); error != 0) {
        return FileFault::System(error);
    }
    int placeError = EEXIST;
    const Placing placing =
        PlaceUnderFreeName(nextName, [&copy, &placeError](const std::string& name) {
            const Placing tried = copy.PlaceAs(name);
            if (tried == Placing::Failed) {
                placeError = errno;
            }
            return tried;
        });
    if (placing != Placing::Placed) {
        return FileFault::System(placeError);
    }
    const int folderError = syncFolder(target.get(), whileSyncing);
    return folderError == 0 ? FileFault{} : FileFault::System(folderError);
}
