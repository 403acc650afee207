#include "imaging/TImageEnMView.h"

#include "imaging/PlaceholderPicture.h"

#include "application/BackgroundWork.h"

#include <memory>
#include <utility>
#include <vector>

TImageEnMView::TImageEnMView(QWidget* parent) : QWidget(parent)
{
    setVisible(false);
}

TImageEnMView::~TImageEnMView() = default;

void TImageEnMView::ClearThumbnails()
{
    // The entries are let go on the pool: a search's thousands of thumbnails, handed back to
    // the system block by block, take longer than the window may wait for a pump.
    if (!entries_.empty()) {
        FreeInBackground(std::make_unique<std::vector<TIEBitmap>>(std::exchange(entries_, {})));
    }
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
    // The thumbnail's pixels are taken over, never copied: a search stores thousands of them,
    // and a copy writes memory never touched before, which a busy machine makes slow.
    if (thumbnail) {
        entry = std::move(*thumbnail);
    } else {
        entry = PlaceholderPicture();
    }
}

TBitmap TImageEnMView::ThumbnailBitmap(int k) const
{
    return TBitmap(entries_.at(static_cast<std::size_t>(k)));
}

void TImageEnMView::setVisible(bool)
{
    QWidget::setVisible(false);
}
