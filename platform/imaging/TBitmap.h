#pragma once

#include "IEBitmap.h"

// A picture seen as a plain bitmap: the same pixels as the bitmap it is made from, which
// must outlive it.
class TBitmap {
  public:
    explicit TBitmap(const TIEBitmap& pixels) : pixels_(&pixels) {}

    const TIEBitmap& Pixels() const { return *pixels_; }
    int Width() const { return pixels_->BitmapWidth(); }
    int Height() const { return pixels_->BitmapHeight(); }

  private:
    const TIEBitmap* pixels_;
};

// Makes target a copy of the source in ie24RGB, its fully transparent pixels gray, so two
// copies of the same picture always compare as equal whatever format it came in.
void AssignFromTBitmap(TIEBitmap& target, const TBitmap& source);
