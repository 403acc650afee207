/*
 * Grays transparent pixels before dropping alpha, on a copy, then moves it in.
 */
#include "imaging/TBitmap.h"

#include "imaging/TransparentPixels.h"

void AssignFromTBitmap(TIEBitmap& target, const TBitmap& source)
{
    TIEBitmap copy = source.Pixels();
    GrayOutTransparentPixels(copy);
    copy.ConvertTo24RGB();
    target = std::move(copy);
}
