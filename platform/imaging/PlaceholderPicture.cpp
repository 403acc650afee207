/*
 * Draws the placeholder once, on first use, into a function-local static shared by every caller.
 * The picture is a ThumbnailBox square with a gray backdrop, a white page inset 20 pixels at the
 * sides and 10 at the top and bottom, a dark one-pixel border, and a red cross between rows 30 and
 * 89.
 */
#include "imaging/PlaceholderPicture.h"

#include "imaging/Thumbnail.h"

#include <cstdlib>

namespace {

void paint(TIEBitmap& bitmap, int x, int y, TColorBGR colour)
{
    // ie24RGB holds three bytes per pixel, stored blue, green, red.
    std::uint8_t* pixel = bitmap.RowPointer(y) + 3 * x;
    pixel[0] = colour.b;
    pixel[1] = colour.g;
    pixel[2] = colour.r;
}

TIEBitmap drawPlaceholder()
{
    constexpr int side = ThumbnailBox;
    constexpr int margin = 20;
    const TColorBGR backdrop = MakeColorBGR(228, 228, 228);
    const TColorBGR page = MakeColorBGR(255, 255, 255);
    const TColorBGR edge = MakeColorBGR(96, 96, 96);
    const TColorBGR cross = MakeColorBGR(200, 0, 0);
    TIEBitmap bitmap(side, side, ie24RGB);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool onPage = x >= margin && x < side - margin && y >= 10 && y < side - 10;
            const bool onEdge =
                onPage && (x == margin || x == side - margin - 1 || y == 10 || y == side - 11);
            // Each diagonal is three pixels wide. At y 30 they start at x 20 and x side-21.
            const bool onCross = onPage &&
                                 (std::abs((x - margin) - (y - 30)) <= 1 ||
                                  std::abs((side - margin - 1 - x) - (y - 30)) <= 1) &&
                                 y >= 30 && y < 90;
            // The cross is painted over the border, and the border over the page.
            paint(bitmap, x, y, onCross ? cross : onEdge ? edge : onPage ? page : backdrop);
        }
    }
    return bitmap;
}

} // namespace

const TIEBitmap& PlaceholderPicture()
{
    static const TIEBitmap placeholder = drawPlaceholder();
    return placeholder;
}
