/*
 * Paints a top-to-bottom gradient as flat bands whose colours step evenly from one colour to the
 * other.
 */
#include "controls/GradientPainting.h"

#include <QPainter>

#include <algorithm>

namespace {

int Blend(int from, int to, int step, int steps)
{
    // steps is zero only with a single band, which takes the starting colour.
    return steps == 0 ? from : from + (to - from) * step / steps;
}

} // namespace

void PaintGradient(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to,
                   int colorCount)
{
    // Bands never outnumber the rectangle's pixel rows, so each band is at least one row tall.
    const int bands = std::clamp(colorCount, 1, std::max(1, rect.height()));
    for (int band = 0; band < bands; ++band) {
        const int top = rect.top() + rect.height() * band / bands;
        const int bottom = rect.top() + rect.height() * (band + 1) / bands;
        // The first band is exactly from and the last exactly to; with three bands, red 0 to 255
        // gives 0, 127, 255.
        const QColor color(Blend(from.red(), to.red(), band, bands - 1),
                           Blend(from.green(), to.green(), band, bands - 1),
                           Blend(from.blue(), to.blue(), band, bands - 1));
        painter.fillRect(QRect(rect.left(), top, rect.width(), bottom - top), color);
    }
}
