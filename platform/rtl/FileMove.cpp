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

// Whether the source path still names what was copied: the file itself, or the link that was
// to be moved (entry), still leading to that file.
bool NamesCopiedFile(const std::string& source, const struct stat& entry, const struct stat& copied)
{
    struct stat now {};
    if (::lstat(source.c_str(), &now) != 0) {
        return false;
    }
    if (!S_ISLNK(entry.st_mode)) {
        return SameEntry(now, copied);
    }
    struct stat led {};
    return SameEntry(now, entry) && ::stat(source.c_str(), &led) == 0 && SameEntry(led, copied);
}

MoveOutcome CopyThenRemove(const std::string& source, const struct stat& entry,
                           const std::string& folder, const NextTargetName& nextName,
                           const BetweenBlocks& betweenBlocks)
{
    // The file copied is held open until the check below, so that a file put under the
    // source's name at any moment, even one swapped in and out during the copy, is told apart
    // from it and stays.
    struct stat copied {};
    const Descriptor input(OpenRegularFile(source, copied));
    if (!input.valid() ||
        !CopyOpenFileExclusive(input.get(), copied, folder, nextName, betweenBlocks)) {
        return {MoveOutcome::NotMoved};
    }
    if (!NamesCopiedFile(source, entry, copied)) {
        return {MoveOutcome::CopiedOnly, 0};
    }
    if (!RemoveFile(source)) {
        return {MoveOutcome::CopiedOnly, errno};
    }
    return {MoveOutcome::Moved};
}

} // namespace

MoveOutcome MoveFileExclusive(const std::string& source, const std::string& folder,
                              const NextTargetName& nextName, const BetweenBlocks& betweenBlocks)
{
    struct stat entry {};
    if (::lstat(source.c_str(), &entry) != 0) {
        return {MoveOutcome::NotMoved};
    }
    if (S_ISLNK(entry.st_mode)) {
        return CopyThenRemove(source, entry, folder, nextName, betweenBlocks);
    }
    const Descriptor target(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!S_ISREG(entry.st_mode) || !target.valid()) {
        return {MoveOutcome::NotMoved};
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
    if (renamed == Placing::Placed) {
        return {MoveOutcome::Moved};
    }
    if (copyName.empty()) {
        return {MoveOutcome::NotMoved};
    }
    // The copy starts with the name the rename could not take, then goes on with the others.
    const NextTargetName resumed = [&copyName, &nextName] {
        return copyName.empty() ? nextName() : std::exchange(copyName, std::string());
    };
    return CopyThenRemove(source, entry, folder, resumed, betweenBlocks);
}
