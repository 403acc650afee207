#include "imaging/TImageEnIO.h"

#include "imaging/PictureLoadBesideWindow.h"
#include "imaging/PictureLoading.h"
#include "imaging/TImageEnView.h"

#include <utility>

struct TImageEnIO::PendingLoad {
    std::string path;
    // Stamped before the read, as for LoadImageFile.
    std::optional<FileStamp> stamp;
    PictureLoadBesideWindow load;
};

TImageEnIO::TImageEnIO(TImageEnView& view) : view_(view) {}

TImageEnIO::~TImageEnIO() = default;

bool TImageEnIO::LoadImageFile(const std::string& path)
{
    // Stamped before the read, so that a file changed while it is read counts as changed.
    const std::optional<FileStamp> stamp = FileStampOf(path);
    // The pixels of the last picture go first, so that two big pictures are never held at
    // once; the view shows it until the redisplay.
    view_.ResetImage();
    std::optional<TIEBitmap> picture = LoadPictureFile(path);
    if (picture) {
        view_.ViewIEBitmap() = std::move(*picture);
    }
    view_.RefreshView();
    Remember(path, stamp);
    return picture.has_value();
}

void TImageEnIO::LoadImageFileBesideWindow(const std::string& path)
{
    std::optional<FileStamp> stamp = FileStampOf(path);
    // Lets go of a load under way too.
    view_.ResetImage();
    // The view holds nothing of what it last loaded from now on.
    loaded_.reset();
    pending_ = std::unique_ptr<PendingLoad>(
        new PendingLoad{path, std::move(stamp),
                        PictureLoadBesideWindow(path, view_, [this] { ShowPendingLoad(true); })});
}

void TImageEnIO::FinishLoading()
{
    if (pending_) {
        ShowPendingLoad(false);
    }
}

void TImageEnIO::DropLoading()
{
    pending_.reset();
}

bool TImageEnIO::ShowsFileAsItStands(const std::string& path) const
{
    if (pending_) {
        return pending_->path == path && pending_->stamp == FileStampOf(path);
    }
    return loaded_ && loaded_->redisplays == view_.Redisplays() && loaded_->path == path &&
           loaded_->stamp == FileStampOf(path);
}

void TImageEnIO::Remember(const std::string& path, const std::optional<FileStamp>& stamp)
{
    loaded_ = LoadedFile{path, stamp, view_.Redisplays()};
}

void TImageEnIO::ShowPendingLoad(bool readAgainIfChanged)
{
    const std::unique_ptr<PendingLoad> pending = std::move(pending_);
    std::optional<ShownPicture> picture = pending->load.Take();
    // Part of it may have been read before the change and part after.
    if (readAgainIfChanged && FileStampOf(pending->path) != pending->stamp) {
        picture.reset();
        LoadImageFileBesideWindow(pending->path);
        return;
    }
    // Reset when the load was asked for, the view holds no picture if the file was unreadable.
    if (picture) {
        view_.ShowPrepared(std::move(*picture));
    } else {
        view_.RefreshView();
    }
    Remember(pending->path, pending->stamp);
}
