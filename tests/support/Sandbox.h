#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

namespace TestSupport {

// Points HOME and the XDG folders into a fresh temporary folder for the life of the
// object, so no test touches a real home, trash or clipboard store.
class SandboxHome {
  public:
    SandboxHome();
    ~SandboxHome();
    SandboxHome(const SandboxHome&) = delete;
    SandboxHome& operator=(const SandboxHome&) = delete;

    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

// The folder in which a sandbox is made, where not the usual temporary folder.
struct InFolder {
    std::filesystem::path parent;
};

// A temporary folder filled from a list of relative names: a name ending in "/" is a
// folder, any other a file (its folders made as needed) holding the given bytes.
class SandboxTree {
  public:
    SandboxTree();
    explicit SandboxTree(std::initializer_list<std::string> names);
    explicit SandboxTree(const InFolder& where);
    ~SandboxTree();
    SandboxTree(const SandboxTree&) = delete;
    SandboxTree& operator=(const SandboxTree&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The path as the program spells it: the root's bytes, "/", the relative name.
    std::string path(const std::string& relative) const;
    std::filesystem::path add(const std::string& relative, const std::string& bytes = {});

  private:
    std::filesystem::path root_;
};

// Tests run as root would see through every permission. For the life of this object the
// calling thread meets file permissions as an ordinary user (the file-system user "nobody")
// would; when not run as root it changes nothing. Folders the test walks must then be open
// to others (the sandbox root is made so).
class OrdinaryUserAccess {
  public:
    explicit OrdinaryUserAccess(const std::filesystem::path& sandboxRoot);
    ~OrdinaryUserAccess();
    OrdinaryUserAccess(const OrdinaryUserAccess&) = delete;
    OrdinaryUserAccess& operator=(const OrdinaryUserAccess&) = delete;

  private:
    bool switched_ = false;
};

// Caps the size of any file this process writes for the life of the object, so that a write
// beyond it fails as on a full disk (the signal such a write raises is ignored meanwhile).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    std::uint64_t savedLimit_ = 0;
    void (*savedHandler_)(int) = nullptr;
};

// The names of a folder's entries; none when it cannot be read.
std::set<std::string> NamesIn(const std::filesystem::path& folder);

// Every byte of a file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);

// Sets a file's last-access and last-write times to the given second (since 1970, UTC).
// Throws when the file cannot be touched.
void SetLastWriteTime(const std::filesystem::path& path, std::int64_t secondsSinceEpoch);

// A new, empty temporary folder, in the usual temporary folder unless a parent is given.
std::filesystem::path
MakeTemporaryFolder(const std::string& prefix,
                    const std::filesystem::path& parent = std::filesystem::temp_directory_path());

// A folder on another file system than the usual temporary folder's (the shared-memory tmpfs
// where it is one), for what must cross file systems; nothing where there is none.
std::optional<std::filesystem::path> OtherFileSystemFolder();

} // namespace TestSupport
