/*
 * Puts the processor's attached bitmap on the clipboard; when nothing is attached, gives false and
 * leaves the clipboard untouched.
 */
#include "imaging/ProcessorClipboard.h"

#include "ImageEnProc.h"
#include "imaging/PictureConversion.h"
#include "shell/Clipboard.h"

bool CopyImageToClipboard(const TImageEnProc& processor)
{
    const TIEBitmap* picture = processor.AttachedBitmap();
    if (picture == nullptr) {
        return false;
    }
    PutImageOnClipboard(ImageFromBitmap(*picture));
    return true;
}
