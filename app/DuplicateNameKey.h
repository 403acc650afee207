#pragma once

#include <string>

// What two files must share to be duplicates by name: the file's name without its folder,
// its letters A to Z lowered unless the case counts, and without its extension unless the
// extension counts. Other letters keep their case either way.
std::string DuplicateNameKey(const std::string& path, bool caseSensitive, bool withExtension);
