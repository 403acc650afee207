#pragma once

#include "IEBitmap.h"

#include <QImage>

// A picture of at most 1 x 1 pixel counts as no picture.
bool HoldsNoPicture(const TIEBitmap& picture);

// The size of the copy that an image view draws of a picture of this size.
QSize ShownSizeOf(const QSize& picture);

// The copy of a picture that an image view draws, fitted into the view when it paints; null for
// no picture. A picture larger than a view can show is reduced, so that a big picture is held
// once, in the bitmap, and drawn from a copy of bounded size. It touches nothing but the picture,
// so any thread may make it.
QImage ShownCopyOf(const TIEBitmap& picture);

// A picture with its shown copy, made beforehand away from the view.
struct ShownPicture {
    TIEBitmap picture;
    QImage shown;
};
