#pragma once

#include "IEBitmap.h"

// Every fully transparent pixel of an ie32RGB bitmap becomes opaque gray (128, 128, 128), so
// that what lay hidden under it never shows; other formats are left alone.
void GrayOutTransparentPixels(TIEBitmap& bitmap);
