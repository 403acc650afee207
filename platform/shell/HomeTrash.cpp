#include <glib.h>
#include <glib/gstdio.h>

#include "shell/HomeTrash.h"

#include "rtl/Descriptor.h"
#include "rtl/WriteAll.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// A string GLib made, freed with it.
std::string Taken(gchar* text)
{
    const std::unique_ptr<gchar, decltype(&g_free)> owned(text, &g_free);
    return text == nullptr ? std::string() : std::string(text);
}

// The trash's name for the number-th file of one name: the name itself first, then the number
// after the part before the name's first dot.
std::string NumberedName(const std::string& name, int number)
{
    if (number == 1) {
        return name;
    }
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) {
        return name + '.' + std::to_string(number);
    }
    return name.substr(0, dot) + '.' + std::to_string(number) + name.substr(dot);
}

// What the info file of a file in the user's own trash says: its whole path, escaped as a
// URI's path is, and the local time it went.
std::string InfoText(const std::string& path)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32] = {};
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + Taken(g_uri_escape_string(path.c_str(), "/", FALSE)) +
           "\nDeletionDate=" + date + "\n";
}

bool FolderThere(const std::string& folder)
{
    return g_mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

HomeTrash::HomeTrash()
{
    struct stat home {};
    homeKnown_ = ::stat(g_get_home_dir(), &home) == 0;
    homeDevice_ = home.st_dev;
}

bool HomeTrash::Ready()
{
    if (state_ == State::Unmade) {
        const std::string trash = Taken(g_build_filename(g_get_user_data_dir(), "Trash", nullptr));
        infoFolder_ = trash + "/info/";
        filesFolder_ = trash + "/files/";
        const bool made = g_mkdir_with_parents(trash.c_str(), 0700) == 0 &&
                          FolderThere(trash + "/info") && FolderThere(trash + "/files");
        state_ = made ? State::Ready : State::Unusable;
    }
    return state_ == State::Ready;
}

int HomeTrash::ClaimName(const std::string& name, std::string& trashName)
{
    int& number = nextNumber_.try_emplace(name, 1).first->second;
    for (;; ++number) {
        trashName = NumberedName(name, number);
        const std::string info = infoFolder_ + trashName + ".trashinfo";
        const int descriptor = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ++number;
            return descriptor;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
}

bool HomeTrash::Take(const std::string& given)
{
    // The path as GIO spells it in the info file: absolute, without "." or ".." steps.
    const std::string path = Taken(g_canonicalize_filename(given.c_str(), nullptr));
    const std::size_t slash = path.rfind('/');
    struct stat file {};
    if (!homeKnown_ || slash == std::string::npos || slash + 1 == path.size() ||
        ::lstat(path.c_str(), &file) != 0 || file.st_dev != homeDevice_ || !Ready()) {
        return false;
    }
    const std::string infoText = InfoText(path);
    const std::string name = path.substr(slash + 1);
    // A name in files/ can be taken with no info file beside it (a trash another program left
    // half made): the move never replaces such a file, it goes on to the next free name.
    for (;;) {
        std::string trashName;
        bool written = false;
        {
            const Descriptor info(ClaimName(name, trashName));
            if (!info.valid()) {
                return false;
            }
            written = WriteAll(info.get(), infoText.data(), infoText.size());
        }
        const std::string info = infoFolder_ + trashName + ".trashinfo";
        const bool moved =
            written && ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD,
                                   (filesFolder_ + trashName).c_str(), RENAME_NOREPLACE) == 0;
        const bool nameTaken = !moved && written && errno == EEXIST;
        if (!moved) {
            ::unlink(info.c_str());
        }
        if (!nameTaken) {
            return moved;
        }
    }
}
