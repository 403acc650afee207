#include "imaging/TImageEnIO.h"

#include "imaging/PictureLoading.h"
#include "imaging/TImageEnView.h"

bool TImageEnIO::LoadImageFile(const std::string& path)
{
    // The pixels of the last picture go first, so that two big pictures are never held at
    // once; the view shows it until the redisplay.
    view_.ResetImage();
    std::optional<TIEBitmap> picture = LoadPictureFile(path);
    if (picture) {
        view_.ViewIEBitmap() = std::move(*picture);
    }
    view_.RefreshView();
    return picture.has_value();
}
