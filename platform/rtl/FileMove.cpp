#include "rtl/FileMove.h"

#include "rtl/Descriptor.h"
#include "rtl/FileCopy.h"
#include "rtl/FileEntries.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The errors by which a rename says that it cannot do this move: the target lies on another
// file system, or the file system (or the kernel) cannot rename without replacing.
bool RenameCannotServe(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS;
}

bool SameEntry(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool CopyThenRemove(const std::string& source, const struct stat& entry, const std::string& folder,
                    const NextTargetName& nextName)
{
    if (!CopyFileExclusive(source, folder, nextName)) {
        return false;
    }
    // A file put under the source's name meanwhile was not copied and must stay.
    struct stat now {};
    return ::lstat(source.c_str(), &now) == 0 && SameEntry(now, entry) && RemoveFile(source);
}

} // namespace

bool MoveFileExclusive(const std::string& source, const std::string& folder,
                       const NextTargetName& nextName)
{
    struct stat entry {};
    if (::lstat(source.c_str(), &entry) != 0) {
        return false;
    }
    if (S_ISLNK(entry.st_mode)) {
        return CopyThenRemove(source, entry, folder, nextName);
    }
    const Descriptor target(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!S_ISREG(entry.st_mode) || !target.valid()) {
        return false;
    }
    std::string copyName;
    const Placing renamed = PlaceUnderFreeName(nextName, [&](const std::string& name) {
        if (::renameat2(AT_FDCWD, source.c_str(), target.get(), name.c_str(), RENAME_NOREPLACE) ==
            0) {
            return Placing::Placed;
        }
        if (errno == EEXIST) {
            return Placing::NameTaken;
        }
        if (RenameCannotServe(errno)) {
            copyName = name;
        }
        return Placing::Failed;
    });
    if (renamed == Placing::Placed || copyName.empty()) {
        return renamed == Placing::Placed;
    }
    // The copy starts with the name the rename could not take, then goes on with the others.
    const NextTargetName resumed = [&copyName, &nextName] {
        return copyName.empty() ? nextName() : std::exchange(copyName, std::string());
    };
    return CopyThenRemove(source, entry, folder, resumed);
}
