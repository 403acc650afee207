/*
 * Asks for a repaint whenever a colour or the band count changes; PaintGradient then fills the
 * whole widget.
 */
#include "controls/TLMDFormFill.h"

#include "controls/GradientPainting.h"

#include <QPainter>

TLMDFormFill::TLMDFormFill(QWidget* parent) : QWidget(parent)
{
    // Pointer events pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLMDFormFill::setGradientStart(const QColor& color)
{
    start_ = color;
    update();
}

void TLMDFormFill::setGradientEnd(const QColor& color)
{
    end_ = color;
    update();
}

void TLMDFormFill::setGradientColorCount(int count)
{
    colorCount_ = count;
    update();
}

void TLMDFormFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintGradient(painter, rect(), start_, end_, colorCount_);
}
