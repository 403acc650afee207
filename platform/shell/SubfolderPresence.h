#pragma once

#include <string>

// Whether a folder holds a subfolder (or a link that leads to one), told as cheaply as the file
// system allows: where it counts a folder's subfolders in its link count ("." and each
// subfolder's ".."), a count above 2 says so without reading the folder; otherwise the folder
// is read only up to its first subfolder, the entry types telling most entries without a
// look-up, and a folder that cannot be read has none.
bool HasSubfolder(const std::string& folder);

// The reading part alone: reads the folder's entries until one is a folder or leads to one.
bool ListingHasSubfolder(const std::string& folder);
