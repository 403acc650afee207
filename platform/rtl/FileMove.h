#pragma once

#include "rtl/FileCopy.h"
#include "rtl/FileFault.h"
#include "rtl/TargetName.h"

#include <functional>
#include <string>

// How a move ended. Only a copy across file systems can end in CopiedOnly: the copy stands
// under its new name, and the source stays where it was.
struct MoveOutcome {
    enum Kind { Moved, NotMoved, CopiedOnly };
    Kind kind = NotMoved;
    // For NotMoved, why the file was not placed; for CopiedOnly, why the source stays.
    FileFault fault;
};

// Moves a file into a folder under the first name from nextName that no entry bears at that
// moment; no entry is ever replaced. Within one file system the file is renamed, in one step.
// Across file systems, and where the file system cannot rename without replacing, it is copied
// as CopyFileExclusive does, and the source is removed only once its copy is on the disk under
// its name, and only while it is still, unchanged, the file that was copied: the file under the
// source's name, of the size, last write and last change of status it had when the copy began.
// To remove no other file put under its name meanwhile, the source is first put aside under a
// hidden name of this process's own in its folder (".orvane-move-", see NextOwnName), checked
// there, and removed by that name; another file found there gets its name back. A link is not
// moved itself, since it might lead nowhere from its new folder: the file it leads to is copied
// and the link removed. A copy calls betweenBlocks as CopyFileExclusive does. Moved only when the
// file stands under its new name and its old one is gone.
MoveOutcome MoveFileExclusive(const std::string& source, const std::string& folder,
                              const NextTargetName& nextName,
                              const BetweenBlocks& betweenBlocks = {});

// Test seam: called when a move by copy is about to put its source aside to remove it, the copy
// being placed and the source found unchanged. Empty by default.
void SetBeforeSourceRemovalHook(std::function<void()> hook);
