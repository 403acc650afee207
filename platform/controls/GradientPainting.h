#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// Fills the rectangle top to bottom with a gradient from one colour to another drawn in a
// number of flat colour bands (at least one).
void PaintGradient(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to,
                   int colorCount);
