#pragma once

#include "rtl/FileCopy.h"
#include "rtl/TargetName.h"

#include <string>

// How a move ended. Only a copy across file systems can end in CopiedOnly: the copy stands
// under its new name, and the source stays where it was.
struct MoveOutcome {
    enum Kind { Moved, NotMoved, CopiedOnly };
    Kind kind = NotMoved;
    // For CopiedOnly, why the source stays: the error by which its removal was refused, or 0
    // when the source path named another file by then.
    int sourceError = 0;
};

// Moves a file into a folder under the first name from nextName that no entry bears at that
// moment; no entry is ever replaced. Within one file system the file is renamed, in one step.
// Across file systems, and where the file system cannot rename without replacing, it is copied
// as CopyFileExclusive does, and the source is removed only once its copy is on the disk under
// its name, and only when the source path still names the file that was copied. A link is not
// moved itself, since it might lead nowhere from its new folder: the file it leads to is copied
// and the link removed. A copy calls betweenBlocks as CopyFileExclusive does. Moved only when the
// file stands under its new name and its old one is gone.
MoveOutcome MoveFileExclusive(const std::string& source, const std::string& folder,
                              const NextTargetName& nextName,
                              const BetweenBlocks& betweenBlocks = {});
