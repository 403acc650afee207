#pragma once

#include <string>

// Copies a regular file to a target that must not exist yet. The target is created
// exclusively, so no file is ever overwritten, not even one that appears meanwhile. It keeps
// the source's permissions and last-write time. True only when every byte was written and
// the target closed without error; on failure a target this call created is removed again.
bool CopyFileExclusive(const std::string& source, const std::string& target);
