#pragma once

#include "IEBitmap.h"

#include <QImage>

// A picture of one bit per pixel whose two colours are opaque black and white.
bool IsBlackAndWhite(const QImage& image);

// An indexed picture whose pixels name colours its palette does not hold.
bool HasIndexOutsidePalette(const QImage& image);

// A read picture as a bitmap: a black-and-white picture as ie1g, a picture with an alpha
// channel as ie32RGB, every other one as ie24RGB.
TIEBitmap BitmapFromImage(const QImage& image);

// The same for a picture that is not needed afterwards: the memory of its rows is given back
// as they are converted, and the bitmap takes its memory as it fills, so the two are never
// held whole at once.
TIEBitmap BitmapFromImageReleasing(QImage image);

// A bitmap's own pixels seen as a picture, without a copy; it is valid only while the bitmap
// stays as it is. A bitmap without pixels gives a null picture.
QImage ImageOverBitmap(const TIEBitmap& bitmap);

// A bitmap as a picture to draw or to hand to other programs; alpha is kept.
QImage ImageFromBitmap(const TIEBitmap& bitmap);
