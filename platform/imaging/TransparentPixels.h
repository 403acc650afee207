#pragma once

#include "IEBitmap.h"

#include <QImage>

// Every fully transparent pixel of an ie32RGB bitmap becomes opaque gray (128, 128, 128), so
// that what lay hidden under it never shows; other formats are left alone.
void GrayOutTransparentPixels(TIEBitmap& bitmap);

// The same for a picture in QImage::Format_ARGB32.
void GrayOutTransparentPixels(QImage& argb);
