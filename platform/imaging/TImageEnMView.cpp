#include "imaging/TImageEnMView.h"

#include "imaging/PlaceholderPicture.h"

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

int TImageEnMView::AppendThumbnailSlot()
{
    entries_.emplace_back();
    return ThumbnailCount() - 1;
}

bool TImageEnMView::LoadThumbnailFromFile(int k, const std::string& path)
{
    TIEBitmap& entry = entries_.at(static_cast<std::size_t>(k));
    std::optional<TIEBitmap> thumbnail = ThumbnailOfFile(path, ThumbnailFilter);
    entry = thumbnail ? std::move(*thumbnail) : PlaceholderPicture();
    return thumbnail.has_value();
}

TBitmap TImageEnMView::ThumbnailBitmap(int k) const
{
    return TBitmap(entries_.at(static_cast<std::size_t>(k)));
}

void TImageEnMView::setVisible(bool)
{
    QWidget::setVisible(false);
}
