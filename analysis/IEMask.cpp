/*
 * Keeps one byte per pixel for the selection and widens the bounding box with each selected pixel.
 * Pixels are never unselected, so the box only grows.
 */
#include "IEMask.h"

#include <algorithm>
#include <cstddef>

// selected_ is declared after width_ and height_, so it is sized from the clamped values.
TIEMask::TIEMask(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      selected_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0)
{
}

void TIEMask::Select(int x, int y)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    // The empty box must be seeded by the first pixel: with x1 at 0, min would keep it there, so
    // selecting (5, 5) would give x1 = 0.
    if (MaskIsEmpty()) {
        x1_ = x2_ = x;
        y1_ = y2_ = y;
    } else {
        x1_ = std::min(x1_, x);
        y1_ = std::min(y1_, y);
        x2_ = std::max(x2_, x);
        y2_ = std::max(y2_, y);
    }
    selected_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
              static_cast<std::size_t>(x)] = 1;
}

bool TIEMask::MaskContains(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    return selected_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)] != 0;
}
