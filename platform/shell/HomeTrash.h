#pragma once

#include <sys/types.h>

#include <string>
#include <unordered_map>

// The user's own trash (the freedesktop layout every desktop restores from: files/ beside
// info/, one NAME.trashinfo per file saying where the file was and when it went), filled with
// the files that lie on the home folder's file system, as GIO fills it: the info file is made
// exclusively first, so that two programs never take one name, and the file then moves into
// files/ under the same name. A name already taken gets a number after its part before the
// first dot (x.bmp, x.2.bmp, x.3.bmp, ...), the names GIO gives. GIO tries every number from
// the first for every file, so a thousand files of one name cost half a million tries; this
// trash remembers for each name the number after the last one it gave, and goes on from there.
// One object serves one delete: what it remembers is only where to start looking.
class HomeTrash {
  public:
    HomeTrash();

    // Moves the file at the path into the trash. False, with the file where it was, when it
    // lies on another file system or the trash could not take it: GIO, which knows the trashes
    // of other mounts, then tries it and says why it cannot.
    bool Take(const std::string& path);

  private:
    // Makes the trash and its two folders the first time they are needed.
    bool Ready();
    // Makes the info file of the first free name for a file of this name; the name goes into
    // trashName. An invalid descriptor when no info file could be made.
    int ClaimName(const std::string& name, std::string& trashName);

    dev_t homeDevice_ = 0;
    bool homeKnown_ = false;
    enum class State { Unmade, Ready, Unusable } state_ = State::Unmade;
    std::string infoFolder_;
    std::string filesFolder_;
    std::unordered_map<std::string, int> nextNumber_;
};
