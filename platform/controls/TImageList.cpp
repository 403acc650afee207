/*
 * Cuts the strip into pictures again whenever the strip, width or height changes, so the list
 * matches the latest of the three; Image and DrawListImage read that list.
 */
#include "controls/TImageList.h"

#include "controls/TCanvas.h"

TImageList::TImageList(QWidget* parent) : QWidget(parent)
{
    hide();
}

void TImageList::setStrip(const QString& strip)
{
    strip_ = strip;
    Cut();
}

void TImageList::setWidth(int width)
{
    width_ = width;
    Cut();
}

void TImageList::setHeight(int height)
{
    height_ = height;
    Cut();
}

void TImageList::Cut()
{
    images_.clear();
    const QPixmap strip(strip_);
    // A strip that does not load, or a size below 1, leaves the list empty.
    if (strip.isNull() || width_ <= 0 || height_ <= 0) {
        return;
    }
    // Only whole pictures are cut: a 40-pixel strip at width 16 gives 2 pictures and drops the
    // last 8 pixels.
    for (int x = 0; x + width_ <= strip.width(); x += width_) {
        images_.push_back(strip.copy(x, 0, width_, height_));
    }
}

QPixmap TImageList::Image(int index) const
{
    if (index < 0 || index >= Count()) {
        return {};
    }
    return images_[static_cast<size_t>(index)];
}

void DrawListImage(const TImageList& images, TCanvas& canvas, int x, int y, int index)
{
    const QPixmap image = images.Image(index);
    if (!image.isNull()) {
        canvas.painter.drawPixmap(x, y, image);
    }
}
