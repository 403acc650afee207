#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

// The drawing surface an owner-drawn control hands to its drawing handler: a painter
// with the brush, font and font colour already prepared for the item being drawn.
struct TCanvas {
    QPainter& painter;
    QBrush Brush;
    QFont Font;
    QColor FontColor;
};

// Fills the rectangle with the canvas brush.
void CanvasFillRect(TCanvas& canvas, const QRect& rect);
// Draws the text with its top-left corner at (x, y) in the canvas font and font colour.
void CanvasTextOut(TCanvas& canvas, int x, int y, const QString& text);
