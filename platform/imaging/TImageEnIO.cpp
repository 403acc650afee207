#include "imaging/TImageEnIO.h"

#include "imaging/PictureLoading.h"
#include "imaging/TImageEnView.h"

bool TImageEnIO::LoadImageFile(const std::string& path)
{
    std::optional<TIEBitmap> picture = LoadPictureFile(path);
    if (picture) {
        view_.ViewIEBitmap() = std::move(*picture);
    } else {
        view_.ResetImage();
    }
    view_.RefreshView();
    return picture.has_value();
}
