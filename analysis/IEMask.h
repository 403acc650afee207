#pragma once

#include <cstdint>
#include <vector>

// The selected pixels of a picture, with the bounding box of the selection in the picture's
// coordinates (inclusive on all four sides).
class TIEMask {
  public:
    TIEMask() = default;
    // A mask of a width x height picture with nothing selected.
    TIEMask(int width, int height);

    // Adds pixel (x, y) to the selection; a pixel outside the picture is ignored.
    void Select(int x, int y);

    bool MaskIsEmpty() const { return x2_ < x1_; }
    bool MaskContains(int x, int y) const;

    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> selected_;
    int x1_ = 0;
    int y1_ = 0;
    int x2_ = -1;
    int y2_ = -1;
};
