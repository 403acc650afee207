#include "rtl/FileMove.h"

#include "rtl/Descriptor.h"
#include "rtl/FileCopy.h"
#include "rtl/OwnName.h"

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

std::function<void()> beforeSourceRemoval;

constexpr std::string_view AsidePrefix = ".orvane-move-";

// The errors by which a rename says that the file system (or the kernel) cannot rename without
// replacing.
bool NoReplaceUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS;
}

// The errors by which a rename says that it cannot do this move: the target lies on another
// file system, or the rename cannot refuse to replace.
bool RenameCannotServe(int error)
{
    return error == EXDEV || NoReplaceUnsupported(error);
}

bool SameEntry(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool SameSizeAndLastWrite(const struct stat& now, const struct stat& before)
{
    return now.st_size == before.st_size && SameTime(now.st_mtim, before.st_mtim);
}

// The folder of a path and the name in it.
std::pair<std::string, std::string> FolderAndName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// Whether the name in the folder holds what was copied: the file itself, or the link that was
// to be moved (entry), still leading to that file.
FileFault NameHoldsCopiedFile(int folder, const std::string& name, const struct stat& entry,
                              const struct stat& copied)
{
    struct stat now {};
    if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        return FileFault::System(errno);
    }
    struct stat led {};
    const bool holds = S_ISLNK(entry.st_mode) ? SameEntry(now, entry) &&
                                                    ::fstatat(folder, name.c_str(), &led, 0) == 0 &&
                                                    SameEntry(led, copied)
                                              : SameEntry(now, copied);
    return holds ? FileFault{} : FileFault{FileFault::SourceReplaced};
}

// Gives the entry of name the name aside in the same folder. No other process, here or on
// another machine, makes that name, so where the file system cannot refuse to replace in a
// rename, a plain rename replaces nothing either.
bool PutAside(int folder, const std::string& name, const std::string& aside)
{
    if (::renameat2(folder, name.c_str(), folder, aside.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    return NoReplaceUnsupported(errno) &&
           ::renameat(folder, name.c_str(), folder, aside.c_str()) == 0;
}

// Gives the entry put aside its name back, unless another entry took the name meanwhile.
void PutBack(int folder, const std::string& aside, const std::string& name)
{
    if (::renameat2(folder, aside.c_str(), folder, name.c_str(), RENAME_NOREPLACE) != 0 &&
        NoReplaceUnsupported(errno) &&
        ::linkat(folder, aside.c_str(), folder, name.c_str(), 0) == 0) {
        ::unlinkat(folder, aside.c_str(), 0);
    }
}

// Removes the source of a move whose copy is placed, if it is still, unchanged, the file that
// was copied: input, whose status was copied when the copy began. Entry is the source's own
// entry, a link where a link is moved. Why the source stays, when it does.
FileFault RemoveCopiedSource(const std::string& source, const struct stat& entry, int input,
                             const struct stat& copied)
{
    const auto [folderPath, name] = FolderAndName(source);
    const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        return FileFault::System(errno);
    }
    if (const FileFault replaced = NameHoldsCopiedFile(folder.get(), name, entry, copied);
        replaced.failed()) {
        return replaced;
    }
    // A write, a cut or a change of the times since the copy began moves the status change on.
    struct stat now {};
    if (::fstat(input, &now) != 0) {
        return FileFault::System(errno);
    }
    if (!SameSizeAndLastWrite(now, copied) || !SameTime(now.st_ctim, copied.st_ctim)) {
        return {FileFault::SourceChanged};
    }
    if (beforeSourceRemoval) {
        beforeSourceRemoval();
    }
    // A file removed by the name just checked could be another one by then, swapped in
    // meanwhile. Put aside under a name of this process's own, the file can no longer change
    // places: it is checked there and removed by that name. Putting it aside moves its status
    // change on, so size and last write are what is compared once more.
    const std::string aside = NextOwnName(AsidePrefix);
    if (!PutAside(folder.get(), name, aside)) {
        return FileFault::System(errno);
    }
    FileFault fault = NameHoldsCopiedFile(folder.get(), aside, entry, copied);
    if (!fault.failed()) {
        if (::fstat(input, &now) != 0) {
            fault = FileFault::System(errno);
        } else if (!SameSizeAndLastWrite(now, copied)) {
            fault = {FileFault::SourceChanged};
        } else if (::unlinkat(folder.get(), aside.c_str(), 0) == 0) {
            return {};
        } else {
            fault = FileFault::System(errno);
        }
    }
    PutBack(folder.get(), aside, name);
    return fault;
}

MoveOutcome CopyThenRemove(const std::string& source, const struct stat& entry,
                           const std::string& folder, const NextTargetName& nextName,
                           const BetweenBlocks& betweenBlocks)
{
    // The file copied is held open until its removal, so that it is told apart from a file put
    // under the source's name at any moment, and its status shows any change made to it.
    struct stat copied {};
    FileFault fault;
    const Descriptor input(OpenRegularFile(source, copied, fault));
    if (!input.valid()) {
        return {MoveOutcome::NotMoved, fault};
    }
    if (const FileFault notCopied =
            CopyOpenFileExclusive(input.get(), copied, folder, nextName, betweenBlocks);
        notCopied.failed()) {
        return {MoveOutcome::NotMoved, notCopied};
    }
    const FileFault stays = RemoveCopiedSource(source, entry, input.get(), copied);
    return {stays.failed() ? MoveOutcome::CopiedOnly : MoveOutcome::Moved, stays};
}

} // namespace

MoveOutcome MoveFileExclusive(const std::string& source, const std::string& folder,
                              const NextTargetName& nextName, const BetweenBlocks& betweenBlocks)
{
    struct stat entry {};
    if (::lstat(source.c_str(), &entry) != 0) {
        return {MoveOutcome::NotMoved, FileFault::System(errno)};
    }
    if (S_ISLNK(entry.st_mode)) {
        return CopyThenRemove(source, entry, folder, nextName, betweenBlocks);
    }
    if (!S_ISREG(entry.st_mode)) {
        return {MoveOutcome::NotMoved, {FileFault::NotARegularFile}};
    }
    const Descriptor target(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!target.valid()) {
        return {MoveOutcome::NotMoved, FileFault::System(errno)};
    }
    std::string copyName;
    // Where every name offered is taken, that is why the file stayed.
    int renameError = EEXIST;
    const Placing renamed = PlaceUnderFreeName(nextName, [&](const std::string& name) {
        if (::renameat2(AT_FDCWD, source.c_str(), target.get(), name.c_str(), RENAME_NOREPLACE) ==
            0) {
            return Placing::Placed;
        }
        if (errno == EEXIST) {
            return Placing::NameTaken;
        }
        renameError = errno;
        if (RenameCannotServe(errno)) {
            copyName = name;
        }
        return Placing::Failed;
    });
    if (renamed == Placing::Placed) {
        return {MoveOutcome::Moved, {}};
    }
    if (copyName.empty()) {
        return {MoveOutcome::NotMoved, FileFault::System(renameError)};
    }
    // The copy starts with the name the rename could not take, then goes on with the others.
    const NextTargetName resumed = [&copyName, &nextName] {
        return copyName.empty() ? nextName() : std::exchange(copyName, std::string());
    };
    return CopyThenRemove(source, entry, folder, resumed, betweenBlocks);
}

void SetBeforeSourceRemovalHook(std::function<void()> hook)
{
    beforeSourceRemoval = std::move(hook);
}
