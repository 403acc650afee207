/*
 * Paints a panel in three layers, fill, frames and caption, each setter storing its value and
 * asking for a repaint. Transparent skips only the fill. The fill is a gradient when the band
 * count is above zero, otherwise the plain Color, with any texture tiled over it at reduced
 * opacity. The frames are a border ring, a light and dark bevel and a bottom line, drawn in that
 * order so each lies over the one before. Presses, moves and releases are accepted and reported in
 * the panel's own coordinates.
 */
#include "controls/TLMDPanelFill.h"

#include "controls/GradientPainting.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// How strongly a fill texture shows over the panel's colour or gradient.
constexpr double TextureOpacity = 0.35;

} // namespace

TLMDPanelFill::TLMDPanelFill(QWidget* parent) : QWidget(parent) {}

void TLMDPanelFill::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TLMDPanelFill::setCaptionAlignment(Qt::Alignment alignment)
{
    captionAlignment_ = alignment;
    update();
}

void TLMDPanelFill::setCaptionIndent(int indent)
{
    captionIndent_ = indent;
    update();
}

void TLMDPanelFill::setFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

void TLMDPanelFill::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void TLMDPanelFill::setTransparent(bool on)
{
    transparent_ = on;
    update();
}

void TLMDPanelFill::setTransparentBorder(bool on)
{
    transparentBorder_ = on;
    update();
}

void TLMDPanelFill::setGradientStart(const QColor& color)
{
    gradientStart_ = color;
    update();
}

void TLMDPanelFill::setGradientEnd(const QColor& color)
{
    gradientEnd_ = color;
    update();
}

void TLMDPanelFill::setGradientColorCount(int count)
{
    gradientColorCount_ = count;
    update();
}

void TLMDPanelFill::setFillTexture(const QPixmap& texture)
{
    fillTexture_ = texture;
    update();
}

void TLMDPanelFill::setBevel(BevelKind bevel)
{
    bevel_ = bevel;
    update();
}

void TLMDPanelFill::setBorderColor(const QColor& color)
{
    borderColor_ = color;
    update();
}

void TLMDPanelFill::setBorderWidth(int width)
{
    borderWidth_ = width;
    update();
}

void TLMDPanelFill::setBottomBorderColor(const QColor& color)
{
    bottomBorderColor_ = color;
    update();
}

void TLMDPanelFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_) {
        PaintFill(painter);
    }
    PaintFrames(painter);
    PaintCaption(painter);
}

void TLMDPanelFill::PaintFill(QPainter& painter) const
{
    if (gradientColorCount_ > 0) {
        PaintGradient(painter, rect(), gradientStart_, gradientEnd_, gradientColorCount_);
    } else {
        painter.fillRect(rect(), color_);
    }
    if (!fillTexture_.isNull()) {
        // Saving and restoring keeps the reduced opacity from reaching the frames and caption
        // drawn afterwards.
        painter.save();
        painter.setOpacity(TextureOpacity);
        painter.drawTiledPixmap(rect(), fillTexture_);
        painter.restore();
    }
}

void TLMDPanelFill::PaintFrames(QPainter& painter) const
{
    const QRect area = rect();
    // TransparentBorder hides only this ring, not the bevel or the bottom line.
    if (borderWidth_ > 0 && !transparentBorder_) {
        const QRect inner = area.adjusted(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
        painter.save();
        // The ring is the area minus the inner rectangle: on a 100 by 40 panel with width 2,
        // everything outside the 96 by 36 rectangle at (2,2) is filled.
        painter.setClipRegion(QRegion(area).subtracted(QRegion(inner)));
        painter.fillRect(area, borderColor_);
        painter.restore();
    }
    if (bevel_ != None) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        // Raised draws light on the top and left and dark on the bottom and right; Lowered swaps
        // the two so the panel looks pressed in.
        const bool sunken = bevel_ == Lowered;
        const QRect frame = area.adjusted(0, 0, -1, -1);
        painter.setPen(sunken ? dark : light);
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        painter.setPen(sunken ? light : dark);
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
    }
    // Only a valid colour draws the bottom line, over the bevel's bottom edge region.
    if (bottomBorderColor_.isValid()) {
        painter.setPen(bottomBorderColor_);
        painter.drawLine(area.bottomLeft(), area.bottomRight());
    }
}

void TLMDPanelFill::PaintCaption(QPainter& painter) const
{
    if (caption_.isEmpty()) {
        return;
    }
    painter.setPen(fontColor_);
    painter.setFont(font());
    // The indent narrows both sides, so it moves right-aligned captions in from the right edge as
    // well.
    painter.drawText(rect().adjusted(captionIndent_, 0, -captionIndent_, 0),
                     static_cast<int>(captionAlignment_), caption_);
}

void TLMDPanelFill::mousePressEvent(QMouseEvent* event)
{
    // Accepting keeps the press from going on to the parent widget.
    event->accept();
    emit MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void TLMDPanelFill::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TLMDPanelFill::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}
