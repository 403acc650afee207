#pragma once

#include <string>

// True for an existing entry that is not a folder: a file, or a link that leads to no
// folder (a broken link too, since its name is taken).
bool FileIsPresent(const std::string& path);

// True for an existing folder, or a link that leads to one.
bool FolderIsPresent(const std::string& path);

// Makes the folder and every missing folder above it. True when the folder exists
// afterwards, also when it existed before; nothing is changed outside the named path.
bool CreateFolderPath(const std::string& path);

// Removes a file (never a folder). True when it is gone.
bool RemoveFile(const std::string& path);
