/*
 * Gives tests their own file-system state. Folders made with mkdtemp are filled by SandboxHome and
 * SandboxTree and removed again by their destructors. Scoped guards save a setting in the
 * constructor and restore it in the destructor: the file-size limit with the SIGXFSZ handler, and
 * the file-system user and group. The remaining helpers read folder names and file bytes, set file
 * times, and look for a folder on a second file system.
 */
#include "Sandbox.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

std::filesystem::path MakeTemporaryFolder(const std::string& prefix,
                                          const std::filesystem::path& parent)
{
    // mkdtemp overwrites the six X's in place, so pattern ends up holding the new folder's path.
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return std::filesystem::path(pattern);
}

std::optional<std::filesystem::path> OtherFileSystemFolder()
{
    const std::filesystem::path candidate = "/dev/shm";
    struct stat usual {};
    struct stat other {};
    // /dev/shm counts only when it is a writable folder on a different device from the temporary
    // folder. Any failed stat gives nothing.
    if (::stat(std::filesystem::temp_directory_path().c_str(), &usual) != 0 ||
        ::stat(candidate.c_str(), &other) != 0 || !S_ISDIR(other.st_mode) ||
        other.st_dev == usual.st_dev || ::access(candidate.c_str(), W_OK) != 0) {
        return std::nullopt;
    }
    return candidate;
}

void SetLastWriteTime(const std::filesystem::path& path, std::int64_t secondsSinceEpoch)
{
    // Both the access time and the write time get the same second with zero nanoseconds. The 0
    // flag follows a symbolic link to its target.
    const timespec times[2] = {{secondsSinceEpoch, 0}, {secondsSinceEpoch, 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        throw std::runtime_error("cannot set the time of " + path.string());
    }
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    savedLimit_ = limit.rlim_cur;
    // Ignoring SIGXFSZ means an oversized write fails with an error instead of ending the process.
    // Only the soft limit is changed; the hard limit stays.
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    // The limits are read again so the hard limit is kept as it is now, and only the soft limit is
    // put back.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = savedLimit_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, savedHandler_);
}

std::set<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    std::error_code unreadable;
    // With the error_code overload, an unreadable folder yields an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, unreadable)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, which gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SandboxHome::SandboxHome() : root_(MakeTemporaryFolder("orvane-home-"))
{
    // Each folder is made and restricted to its owner before its variable is set, with setenv
    // overwriting any value already there.
    const auto set = [this](const char* variable, const char* sub) {
        const std::filesystem::path folder = root_ / sub;
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        ::setenv(variable, folder.c_str(), 1);
    };
    set("HOME", "home");
    set("XDG_DATA_HOME", "home/.local/share");
    set("XDG_CONFIG_HOME", "home/.config");
    set("XDG_CACHE_HOME", "home/.cache");
    set("XDG_RUNTIME_DIR", "runtime");
}

SandboxHome::~SandboxHome()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
}

SandboxTree::SandboxTree() : root_(MakeTemporaryFolder("orvane-tree-")) {}

SandboxTree::SandboxTree(const InFolder& where)
    : root_(MakeTemporaryFolder("orvane-tree-", where.parent))
{
}

SandboxTree::SandboxTree(std::initializer_list<std::string> names) : SandboxTree()
{
    for (const std::string& name : names) {
        add(name);
    }
}

SandboxTree::~SandboxTree()
{
    std::error_code ignored;
    // Owner rights go back on the root first, so removal can enter it even if a test locked it.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
}

std::string SandboxTree::path(const std::string& relative) const
{
    // Built by string concatenation rather than operator/, so the bytes are exactly root, "/" and
    // relative.
    return root_.string() + "/" + relative;
}

std::filesystem::path SandboxTree::add(const std::string& relative, const std::string& bytes)
{
    const std::filesystem::path target = root_ / relative;
    if (!relative.empty() && relative.back() == '/') {
        std::filesystem::create_directories(target);
        return target;
    }
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return target;
}

OrdinaryUserAccess::OrdinaryUserAccess(const std::filesystem::path& sandboxRoot)
{
    // When not root there is nothing to see through, and switched_ stays false, so the destructor
    // does nothing.
    if (::geteuid() != 0) {
        return;
    }
    using std::filesystem::perms;
    // Mode 0755, so the ordinary user can list and enter the sandbox root.
    std::filesystem::permissions(sandboxRoot, perms::owner_all | perms::group_read |
                                                  perms::group_exec | perms::others_read |
                                                  perms::others_exec);
    constexpr unsigned int nobody = 65534;
    ::setfsgid(nobody);
    ::setfsuid(nobody);
    switched_ = true;
}

OrdinaryUserAccess::~OrdinaryUserAccess()
{
    // Only a guard that switched restores root's file-system user and group.
    if (switched_) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
}

} // namespace TestSupport
