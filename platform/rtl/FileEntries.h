#pragma once

#include <string>

// True for an existing entry that is not a folder: a file, or a link that leads to no
// folder (a broken link too, since its name is taken).
bool FileIsPresent(const std::string& path);

// True for an existing folder, or a link that leads to one.
bool FolderIsPresent(const std::string& path);

// The nearest folder on an absolute path that exists: the path itself when it names a folder,
// else its parent, or the parent's parent, up to the root. Empty for an empty or relative path.
std::string NearestPresentFolder(std::string path);

// Makes the folder and every missing folder above it. True when the folder exists
// afterwards, also when it existed before; nothing is changed outside the named path.
bool CreateFolderPath(const std::string& path);

// Removes a file (never a folder). True when it is gone.
bool RemoveFile(const std::string& path);
