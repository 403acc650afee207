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
    std::optional<TIEBitmap> thumbnail = ThumbnailOfFile(path, ThumbnailFilter);
    const bool read = thumbnail.has_value();
    StoreThumbnail(k, std::move(thumbnail));
    return read;
}

void TImageEnMView::StoreThumbnail(int k, std::optional<TIEBitmap> thumbnail)
{
    TIEBitmap& entry = entries_.at(static_cast<std::size_t>(k));
    entry = thumbnail ? std::move(*thumbnail) : PlaceholderPicture();
}

TBitmap TImageEnMView::ThumbnailBitmap(int k) const
{
    return TBitmap(entries_.at(static_cast<std::size_t>(k)));
}

void TImageEnMView::setVisible(bool)
{
    QWidget::setVisible(false);
}
