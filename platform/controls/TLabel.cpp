/*
 * Draws the label's text itself and turns a left press and release inside the label into Click.
 * Newlines become line separators so that the text breaks lines within a single layout paragraph,
 * and every line is one font height tall. The mouse handlers accept each press and release, so
 * these events go no further to the parent.
 */
#include "controls/TLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QString lines = text();
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const int lineHeight = fontMetrics().height();
    int height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += lineHeight;
    }
    layout.endLayout();
    int top = area.top();
    if (alignment() & Qt::AlignVCenter) {
        // Example: an area 40 high with two 15-pixel lines moves the block down 5 pixels.
        top += (area.height() - height) / 2;
    } else if (alignment() & Qt::AlignBottom) {
        top += area.height() - height;
    }
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), top));
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press followed by a left release inside the label; any other press
    // cancels it.
    const bool clicked = pressed_ && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (clicked) {
        emit Click();
    }
}
