#pragma once

#include "IEBitmap.h"

// The thumbnail of a file that cannot be read as a picture: a page with a red cross, the same
// for every such file, so two unreadable files compare as equal.
const TIEBitmap& PlaceholderPicture();
