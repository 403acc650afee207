/*
 * Each helper asks the system about a path afresh through stat, lstat, mkdir or unlink, with no
 * state kept between calls; NearestPresentFolder climbs a path by cutting it at its last '/' until
 * a folder is found.
 */
#include "rtl/FileEntries.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

bool FileIsPresent(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return false;
    }
    if (S_ISLNK(status.st_mode) && ::stat(path.c_str(), &status) != 0) {
        return true;
    }
    return !S_ISDIR(status.st_mode);
}

bool FolderIsPresent(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string NearestPresentFolder(std::string path)
{
    while (!FolderIsPresent(path)) {
        const std::size_t separator = path.rfind('/');
        if (separator == std::string::npos || path == "/") {
            return {};
        }
        // A separator at index 0 keeps "/" so a top level climbs to the root: "/a/b" becomes "/a",
        // then "/".
        path.resize(std::max<std::size_t>(separator, 1));
    }
    return path;
}

bool CreateFolderPath(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    // Every level from the top down: a level that exists is passed, a missing one made.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string level = path.substr(0, end);
        // An EEXIST from mkdir while the folder now exists means another process made it
        // meanwhile, which counts as success.
        if (!FolderIsPresent(level) && ::mkdir(level.c_str(), 0777) != 0 &&
            !(errno == EEXIST && FolderIsPresent(level))) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
    }
}

bool RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}
