#pragma once

#include "SyntheticPictures.h"

#include <cstdint>
#include <string>

// Pictures for the benchmarks' generated trees.

// Every picture is this small, so a tree of thousands is quick to write.
constexpr int PictureWidth = 64;
constexpr int PictureHeight = 48;
// How much a lighter copy raises each channel.
constexpr int CopyLightening = 24;
// The files are spread over this many sibling folders.
constexpr int PictureFolders = 20;

// The folder, relative to the tree's root and ending in "/", that the k-th file goes in.
inline std::string PictureFolder(int k)
{
    return "set" + std::to_string(k % PictureFolders) + "/";
}
