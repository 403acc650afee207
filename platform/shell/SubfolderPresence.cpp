/*
 * Tells whether a folder has a subfolder, first from its link count and otherwise by reading
 * entries until one is, or leads to, a folder.
 */
#include "shell/SubfolderPresence.h"

#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

// File systems that count subfolders give a folder 2 links plus one per subfolder; the others
// give 1, which tells nothing.
constexpr nlink_t LinksOfAFolderWithoutSubfolders = 2;

bool LeadsToFolder(int folder, const dirent& item)
{
    // The entry's own type answers without a look-up; only links and entries of unknown type are
    // checked with fstatat, which follows links, relative to the open folder.
    if (item.d_type == DT_DIR) {
        return true;
    }
    if (item.d_type != DT_LNK && item.d_type != DT_UNKNOWN) {
        return false;
    }
    struct stat target {};
    return ::fstatat(folder, item.d_name, &target, 0) == 0 && S_ISDIR(target.st_mode);
}

bool IsDotEntry(const char* name)
{
    // "." and ".." are folders in every listing and would make each folder answer yes.
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

bool ListingHasSubfolder(const std::string& folder)
{
    const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folder.c_str()));
    if (!directory) {
        return false;
    }
    const int descriptor = ::dirfd(directory.get());
    while (const dirent* item = ::readdir(directory.get())) {
        if (!IsDotEntry(item->d_name) && LeadsToFolder(descriptor, *item)) {
            return true;
        }
    }
    return false;
}

bool HasSubfolder(const std::string& folder)
{
    struct stat status {};
    // A path that is missing or not a folder has no subfolders.
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return false;
    }
    if (status.st_nlink > LinksOfAFolderWithoutSubfolders) {
        return true;
    }
    return ListingHasSubfolder(folder);
}
