#include "imaging/TImageEnIO.h"

#include "imaging/PictureLoading.h"
#include "imaging/TImageEnView.h"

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
    loaded_ = LoadedFile{path, stamp, view_.Redisplays()};
    return picture.has_value();
}

bool TImageEnIO::ShowsFileAsItStands(const std::string& path) const
{
    return loaded_ && loaded_->redisplays == view_.Redisplays() && loaded_->path == path &&
           loaded_->stamp == FileStampOf(path);
}
