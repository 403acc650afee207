#include "rtl/PendingFile.h"

#include "rtl/OwnName.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;

int OpenUnnamed(int folder)
{
    return ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, OwnerOnly);
}

// The errors by which a kernel or file system says that it has no unnamed files.
bool UnnamedFilesUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

constexpr std::string_view HiddenPrefix = ".orvane-copy-";

bool ProcessIsGone(pid_t process)
{
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

// A copy of a process that died before placing or dropping its file (killed during a copy,
// say) left its hidden name behind; each new hidden name in the folder removes such names
// first. Only a name made where this process runs can be known to be dead: one of another
// machine writing into the same shared folder, or of another process namespace here, stays,
// as does one whose process still runs (that copy may still be placed). The folder is read once
// per file, which only file systems without unnamed files ever pay.
void RemoveLeftoversOfDeadCopies(int folder)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (entries == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t maker = MakerHere(entry->d_name, HiddenPrefix);
        if (maker > 0 && ProcessIsGone(maker)) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

// Opens a new file under a hidden name of its own in the folder and stores that name.
int OpenHidden(int folder, std::string& name)
{
    RemoveLeftoversOfDeadCopies(folder);
    for (;;) {
        name = NextOwnName(HiddenPrefix);
        const int file =
            ::openat(folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, OwnerOnly);
        if (file >= 0 || errno != EEXIST) {
            if (file < 0) {
                name.clear();
            }
            return file;
        }
    }
}

int OpenPending(int folder, PendingFile::Naming naming, std::string& hiddenName)
{
    if (naming == PendingFile::Naming::UnnamedWherePossible) {
        const int file = OpenUnnamed(folder);
        if (file >= 0 || !UnnamedFilesUnsupported(errno)) {
            return file;
        }
    }
    return OpenHidden(folder, hiddenName);
}

Placing PlacingAfter(int result)
{
    if (result == 0) {
        return Placing::Placed;
    }
    return errno == EEXIST ? Placing::NameTaken : Placing::Failed;
}

// The errors by which a file system says that it has no hard links (FAT, for one).
bool LinksUnsupported(int error)
{
    return error == EPERM || error == EOPNOTSUPP;
}

} // namespace

PendingFile::PendingFile(int folder, Naming naming)
    : folder_(folder), file_(OpenPending(folder, naming, hiddenName_))
{
}

PendingFile::~PendingFile()
{
    if (!hiddenName_.empty()) {
        ::unlinkat(folder_, hiddenName_.c_str(), 0);
    }
}

Placing PendingFile::PlaceAs(const std::string& name)
{
    if (!valid()) {
        return Placing::Failed;
    }
    return unnamed() ? PlaceUnnamed(name) : PlaceHidden(name);
}

Placing PendingFile::PlaceUnnamed(const std::string& name) const
{
    // A link never replaces an entry. Through /proc it needs no privilege; where /proc is not
    // mounted, the descriptor itself is linked, which needs one.
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    const int linked = ::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT) {
        return PlacingAfter(::linkat(file_.get(), "", folder_, name.c_str(), AT_EMPTY_PATH));
    }
    return PlacingAfter(linked);
}

Placing PendingFile::PlaceHidden(const std::string& name)
{
    // A second link, then the hidden one dropped: at no moment is an entry replaced. Without
    // hard links, a rename that refuses to replace does the same in one step.
    const int linked = ::linkat(folder_, hiddenName_.c_str(), folder_, name.c_str(), 0);
    if (linked != 0 && LinksUnsupported(errno)) {
        const Placing placing = PlacingAfter(
            ::renameat2(folder_, hiddenName_.c_str(), folder_, name.c_str(), RENAME_NOREPLACE));
        if (placing == Placing::Placed) {
            hiddenName_.clear();
        }
        return placing;
    }
    const Placing placing = PlacingAfter(linked);
    if (placing == Placing::Placed) {
        ::unlinkat(folder_, hiddenName_.c_str(), 0);
        hiddenName_.clear();
    }
    return placing;
}
