#pragma once

#include "rtl/TargetName.h"

#include <string>

// Copies a regular file into a folder. The copy is written under no name there, synced to the
// disk, and only then given the first name from nextName that no entry bears at that moment; no
// entry is ever replaced, not even one that appears meanwhile. A copy cut short (a full disk, a
// failed write, a crash) leaves nothing under any name. The source's permissions and last-write
// time are kept where the target's file system takes them. True only when every byte is on the
// disk under its name and the folder's entry is synced too.
bool CopyFileExclusive(const std::string& source, const std::string& folder,
                       const NextTargetName& nextName);
