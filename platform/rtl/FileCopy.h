#pragma once

#include "rtl/FileFault.h"
#include "rtl/TargetName.h"

#include <functional>
#include <string>

#include <sys/stat.h>

// Opens a regular file for reading, without blocking on a named pipe that bears its name, and
// fills status from what was opened. The new descriptor, or -1 when the path names no regular
// file, with fault saying why.
int OpenRegularFile(const std::string& path, struct stat& status, FileFault& fault);

// Called between two blocks of a copy, and every few milliseconds while the copy of a file of
// several blocks waits for the disk to hold it and then its folder's new entry, so that a window
// can answer meanwhile; a file of one block calls it never. May be empty.
using BetweenBlocks = std::function<void()>;

// Copies a regular file into a folder. The copy is written under no name there, synced to the
// disk, and only then given the first name from nextName that no entry bears at that moment; no
// entry is ever replaced, not even one that appears meanwhile. A copy cut short (a full disk, a
// failed write, a crash) never leaves a file under the name. Where the file system has no
// unnamed files, a crash leaves a hidden temporary name, which a later copy into that folder
// removes (see PendingFile). The source's permissions and last-write time are kept where the
// target's file system takes them. No fault only when every byte is on the disk under its name
// and the folder's entry is synced too; else the system's reason (a name is still given when
// only the folder's sync failed). When every name offered is taken, the reason is EEXIST.
FileFault CopyFileExclusive(const std::string& source, const std::string& folder,
                            const NextTargetName& nextName,
                            const BetweenBlocks& betweenBlocks = {});

// The same for a file already open for reading (input, from its start), status being its own.
FileFault CopyOpenFileExclusive(int input, const struct stat& status, const std::string& folder,
                                const NextTargetName& nextName,
                                const BetweenBlocks& betweenBlocks = {});
