#include "imaging/TImageEnMView.h"

TImageEnMView::TImageEnMView(QWidget* parent) : QWidget(parent)
{
    setVisible(false);
}

TImageEnMView::~TImageEnMView() = default;

void TImageEnMView::ClearThumbnails()
{
    entries_.clear();
}

int TImageEnMView::ThumbnailCount() const
{
    return static_cast<int>(entries_.size());
}

void TImageEnMView::setVisible(bool)
{
    QWidget::setVisible(false);
}
