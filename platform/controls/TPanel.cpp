/*
 * Paints the panel's fill and centred caption, and accepts every mouse press, move and release.
 */
#include "controls/TPanel.h"

#include <QMouseEvent>
#include <QPainter>

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TPanel::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void TPanel::setParentBackground(bool on)
{
    parentBackground_ = on;
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With ParentBackground on, nothing is filled, so whatever lies beneath shows.
    if (!parentBackground_) {
        painter.fillRect(rect(), color_);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    // The accepted event does not go on to the parent widget.
    event->accept();
}

void TPanel::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}
