#include "rtl/FolderListing.h"

#include "rtl/InSteps.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string_view>

#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

unsigned char asciiLowered(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

FileIdentity identityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

void takeKindAndSize(FolderEntry& entry, const struct stat& status)
{
    entry.isFolder = S_ISDIR(status.st_mode);
    if (!entry.isFolder) {
        entry.size = static_cast<std::int64_t>(status.st_size);
        entry.lastWrite = static_cast<std::int64_t>(status.st_mtime);
    }
}

// Which links a listing follows: every one, as the file system leads; or, for a walk, none
// inside a proc file system and none elsewhere whose way passes through a process's link there.
enum class Links { Followed, ClearOfProcesses, LeftAsLinks };

// Where following a link ends.
enum class LinkEnd { Reached, Missing, ThroughProcess };

// Follows a link to its target's status. With Links::ClearOfProcesses the kernel refuses a way
// that passes through one of the links a proc file system keeps to a process's working folder,
// root, program, open files and mapped files; the target is then looked up once more without
// that rule, to tell such a way from a broken link or a cycle.
LinkEnd FollowLink(int folder, const char* name, Links links, struct stat& target)
{
    if (links == Links::ClearOfProcesses) {
        open_how how{};
        how.flags = O_PATH | O_CLOEXEC;
        how.resolve = RESOLVE_NO_MAGICLINKS;
        const long opened = ::syscall(SYS_openat2, folder, name, &how, sizeof how);
        if (opened >= 0) {
            const int descriptor = static_cast<int>(opened);
            const bool known = ::fstat(descriptor, &target) == 0;
            ::close(descriptor);
            return known ? LinkEnd::Reached : LinkEnd::Missing;
        }
        const int refusal = errno;
        if (::fstatat(folder, name, &target, 0) != 0) {
            return LinkEnd::Missing;
        }
        // A kernel without the call (before Linux 5.6) follows the link as it always did.
        return refusal == ELOOP ? LinkEnd::ThroughProcess : LinkEnd::Reached;
    }
    return ::fstatat(folder, name, &target, 0) == 0 ? LinkEnd::Reached : LinkEnd::Missing;
}

// Fills in what the listing's entry type leaves open; a link not followed is described as a
// link only. False when the entry has gone since it was listed, and for a link whose way
// passes through a process's link in a proc file system.
bool describe(int folder, const dirent& item, FolderEntry& entry, const SizeWanted& sizeWanted,
              Links links)
{
    if (item.d_type == DT_DIR) {
        entry.isFolder = true;
        return true;
    }
    if (item.d_type == DT_REG && sizeWanted && !sizeWanted(entry.name)) {
        return true;
    }
    struct stat status {};
    if (::fstatat(folder, item.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    if (!S_ISLNK(status.st_mode)) {
        takeKindAndSize(entry, status);
        return true;
    }
    entry.isLink = true;
    if (links == Links::LeftAsLinks) {
        return true;
    }
    struct stat target {};
    const LinkEnd end = FollowLink(folder, item.d_name, links, target);
    if (end == LinkEnd::Reached) {
        takeKindAndSize(entry, target);
    }
    return end != LinkEnd::ThroughProcess;
}

// Letters A to Z compared without case first, then the bytes, so the order is total.
bool NameOrderLess(const std::string& a, const std::string& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char left = asciiLowered(a[i]);
        const unsigned char right = asciiLowered(b[i]);
        if (left != right) {
            return left < right;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char l, char r) {
        return static_cast<unsigned char>(l) < static_cast<unsigned char>(r);
    });
}

bool IsProcFileSystem(int folder)
{
    struct statfs fileSystem {};
    return ::fstatfs(folder, &fileSystem) == 0 && fileSystem.f_type == PROC_SUPER_MAGIC;
}

// How many entries are read between two calls of whileListing: a fraction of a millisecond's
// work.
constexpr std::size_t EntriesBetweenCalls = 256;

bool EntryOrderLess(const FolderEntry& a, const FolderEntry& b)
{
    return NameOrderLess(a.name, b.name);
}

void CallIfGiven(const WhileListing& whileListing)
{
    if (whileListing) {
        whileListing();
    }
}

std::vector<FolderEntry> ListFolderWith(const std::string& folder, const SizeWanted& sizeWanted,
                                        const FolderEntered& entered, bool walk,
                                        const WhileListing& whileListing)
{
    std::deque<FolderEntry> entries;
    const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folder.c_str()));
    if (!directory) {
        return {};
    }
    const int descriptor = ::dirfd(directory.get());
    // The folder actually opened, so a link changed meanwhile cannot mislead the walk.
    struct stat opened {};
    if (entered && (::fstat(descriptor, &opened) != 0 || !entered(identityOf(opened)))) {
        return {};
    }
    const Links links = !walk                          ? Links::Followed
                        : IsProcFileSystem(descriptor) ? Links::LeftAsLinks
                                                       : Links::ClearOfProcesses;
    std::size_t read = 0;
    while (const dirent* item = ::readdir(directory.get())) {
        if (++read % EntriesBetweenCalls == 0) {
            CallIfGiven(whileListing);
        }
        const std::string_view name = item->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        FolderEntry entry;
        entry.name = name;
        if (describe(descriptor, *item, entry, sizeWanted, links)) {
            entries.push_back(std::move(entry));
        }
    }
    // The entries were read into a deque, which grows without moving them; the sort moves them
    // in steps too.
    return SortedInSteps(entries, EntryOrderLess, [&whileListing] { CallIfGiven(whileListing); });
}

} // namespace

std::vector<FolderEntry> ListFolderOnce(const std::string& folder, const SizeWanted& sizeWanted,
                                        const FolderEntered& entered,
                                        const WhileListing& whileListing)
{
    return ListFolderWith(folder, sizeWanted, entered, true, whileListing);
}

std::vector<FolderEntry> ListFolder(const std::string& folder, const SizeWanted& sizeWanted)
{
    return ListFolderWith(folder, sizeWanted, {}, false, {});
}

std::optional<EntryPlace> EntryBehindLink(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (!real) {
        return std::nullopt;
    }
    const std::string_view resolved = real.get();
    const std::size_t separator = resolved.rfind('/');
    const std::string folder(resolved.substr(0, std::max<std::size_t>(separator, 1)));
    struct stat status {};
    if (separator == std::string_view::npos || ::stat(folder.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return EntryPlace{identityOf(status), std::string(resolved.substr(separator + 1))};
}
