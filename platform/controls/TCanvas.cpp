/*
 * Draws on a canvas with its prepared brush, font and colour.
 */
#include "controls/TCanvas.h"

#include <QFontMetrics>

void CanvasFillRect(TCanvas& canvas, const QRect& rect)
{
    canvas.painter.fillRect(rect, canvas.Brush);
}

void CanvasTextOut(TCanvas& canvas, int x, int y, const QString& text)
{
    canvas.painter.save();
    canvas.painter.setFont(canvas.Font);
    canvas.painter.setPen(canvas.FontColor);
    // drawText takes the baseline, so adding the ascent puts the text's top at y; save and restore
    // keep the painter's own font and pen.
    canvas.painter.drawText(x, y + QFontMetrics(canvas.Font).ascent(), text);
    canvas.painter.restore();
}
