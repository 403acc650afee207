#pragma once

#include <string>

// True for a name or path whose extension is ".bmp" in any letter case: the only files the
// program lists, searches and previews.
bool IsBitmapName(const std::string& name);
