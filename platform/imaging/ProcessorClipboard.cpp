#include "imaging/ProcessorClipboard.h"

#include "ImageEnProc.h"
#include "imaging/PictureConversion.h"

#include <QClipboard>
#include <QGuiApplication>

bool CopyImageToClipboard(const TImageEnProc& processor)
{
    const TIEBitmap* picture = processor.AttachedBitmap();
    if (picture == nullptr) {
        return false;
    }
    QGuiApplication::clipboard()->setImage(ImageFromBitmap(*picture));
    return true;
}
