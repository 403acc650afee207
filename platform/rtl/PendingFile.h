#pragma once

#include "rtl/Descriptor.h"
#include "rtl/TargetName.h"

#include <string>

// A new file being written in a folder that bears no name there until it is placed, so that a
// file cut short by a crash, a full disk or a failed write never stands under the name it was
// meant for. Where the file system can make an unnamed file, it is one and vanishes by itself
// when dropped or when the program dies; elsewhere it has a hidden temporary name
// (".orvane-copy-", where it is made, the process number and a serial, see NextOwnName) that
// placing or dropping it removes again, and that a program killed meanwhile leaves behind: each
// hidden name made in the folder later removes the hidden names made where it runs by processes
// that no longer run there. A name made on another machine or in another process namespace is
// never removed, since its copy may still be running. Placing never replaces an entry that
// bears the name.
class PendingFile {
  public:
    enum class Naming {
        UnnamedWherePossible, // a hidden name only where the file system has no unnamed files
        Hidden,
    };
    // A new empty file in the folder (given by a descriptor that stays open while this lives),
    // writable, readable by its owner only.
    explicit PendingFile(int folder, Naming naming = Naming::UnnamedWherePossible);
    // A file never placed is removed; its hidden name too.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool valid() const { return file_.valid(); }
    int descriptor() const { return file_.get(); }
    bool unnamed() const { return valid() && hiddenName_.empty(); }

    // Gives the file the name in its folder, unless an entry bears the name already
    // (NameTaken: the file stays pending and may be placed under another name).
    Placing PlaceAs(const std::string& name);

  private:
    Placing PlaceUnnamed(const std::string& name) const;
    Placing PlaceHidden(const std::string& name);

    int folder_;
    // Set while the file is opened, so it comes before the file.
    std::string hiddenName_;
    Descriptor file_;
};
