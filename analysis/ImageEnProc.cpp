/*
 * Runs the frame around each operation. BeginImageProcessing or BeginAnalysis checks or converts
 * the format and fills the work area, the operation works on area.bitmap within area.rect, and
 * EndImageProcessing or EndAnalysis closes the area. With a non-empty selection the area holds a
 * copy of its bounding box, and EndImageProcessing writes back only the masked pixels. Only
 * BeginImageProcessing takes an undo copy, and only EndImageProcessing asks the view to redisplay.
 */
#include "ImageEnProc.h"

TImageEnProc::TImageEnProc(TIEBitmap* bitmap, TIEAttachedView* view) : bitmap_(bitmap), view_(view)
{
}

bool TImageEnProc::EnsurePixelFormat(TIEPixelFormatSet allowed)
{
    // A missing bitmap fails whatever the set. ie24RGB is the only format converted to, so a set
    // without it fails for any other format.
    if (bitmap_ == nullptr)
        return false;
    if (allowed.IsEmpty() || allowed.Contains(bitmap_->PixelFormatOfBitmap()))
        return true;
    if (!AutoConvertFormat || !allowed.Contains(ie24RGB))
        return false;
    bitmap_->ConvertTo24RGB();
    return true;
}

// Without a bitmap the rectangle is 0 x 0. The mask's inclusive box becomes exclusive by adding 1
// on the right and bottom.
TIEWorkRect TImageEnProc::GetWorkRect() const
{
    TIEWorkRect rect;
    if (bitmap_ != nullptr) {
        rect.x2 = bitmap_->BitmapWidth();
        rect.y2 = bitmap_->BitmapHeight();
    }
    if (view_ == nullptr)
        return rect;
    rect.mask = view_->SelectionMask();
    if (rect.mask != nullptr && !rect.mask->MaskIsEmpty()) {
        rect.x1 = rect.mask->X1();
        rect.y1 = rect.mask->Y1();
        rect.x2 = rect.mask->X2() + 1;
        rect.y2 = rect.mask->Y2() + 1;
    }
    return rect;
}

void TImageEnProc::PrepareWorkArea(TIEWorkArea& area)
{
    area.rect = GetWorkRect();
    const TIEMask* mask = area.rect.mask;
    if (mask == nullptr || mask->MaskIsEmpty()) {
        area.bitmap = bitmap_;
        return;
    }
    // The copy takes the bitmap's format and palette, so ie8p indices keep their colours. The
    // rectangle is then reset to the whole copy at (0, 0).
    area.selectionCopy = CreateIEBitmap();
    area.selectionCopy->ReallocateBitmap(mask->X2() - mask->X1() + 1, mask->Y2() - mask->Y1() + 1,
                                         bitmap_->PixelFormatOfBitmap());
    area.selectionCopy->SetPalette(bitmap_->Palette());
    CopyRectangle(*bitmap_, *area.selectionCopy, mask->X1(), mask->Y1(),
                  area.selectionCopy->BitmapWidth(), area.selectionCopy->BitmapHeight(), 0, 0);
    area.bitmap = area.selectionCopy.get();
    area.rect.x1 = 0;
    area.rect.y1 = 0;
    area.rect.x2 = area.bitmap->BitmapWidth();
    area.rect.y2 = area.bitmap->BitmapHeight();
}

bool TImageEnProc::BeginImageProcessing(TIEPixelFormatSet allowed, const std::string& caption,
                                        TIEWorkArea& area)
{
    // The copy is taken before any format conversion, so it holds the picture in its format as it
    // was.
    if (AutoUndo && bitmap_ != nullptr) {
        // Nothing ever restores an undo copy, so the newest one replaces the one before.
        undo_ = std::make_unique<TIEBitmap>(*bitmap_);
        undoCaption_ = caption;
    }
    // On failure the area stays untouched, and the operations shown return without calling
    // EndImageProcessing, so nothing is redisplayed.
    if (!EnsurePixelFormat(allowed))
        return false;
    PrepareWorkArea(area);
    return true;
}

void TImageEnProc::EndImageProcessing(TIEWorkArea& area)
{
    if (area.selectionCopy != nullptr) {
        // Only the selected pixels of the copied box go back.
        const TIEMask& mask = *area.rect.mask;
        const TIEBitmap& copy = *area.selectionCopy;
        for (int y = 0; y < copy.BitmapHeight(); ++y)
            for (int x = 0; x < copy.BitmapWidth(); ++x)
                if (mask.MaskContains(x + mask.X1(), y + mask.Y1()))
                    CopyRectangle(copy, *bitmap_, x, y, 1, 1, x + mask.X1(), y + mask.Y1());
        area.selectionCopy.reset();
        // area.bitmap pointed into the copy, so it is cleared along with it.
        area.bitmap = nullptr;
    }
    // The picture is redisplayed whether or not a selection was used.
    if (view_ != nullptr)
        view_->RedisplayPicture();
}

bool TImageEnProc::BeginAnalysis(TIEPixelFormatSet allowed, TIEWorkArea& area)
{
    if (!EnsurePixelFormat(allowed))
        return false;
    PrepareWorkArea(area);
    return true;
}

void TImageEnProc::EndAnalysis(TIEWorkArea& area)
{
    area.selectionCopy.reset();
    area.bitmap = nullptr;
}

void TImageEnProc::NotifyWorkFinished()
{
    // Progress ends at 100 before the finish handler runs.
    if (OnProgress)
        OnProgress(this, 100);
    if (OnFinishWork)
        OnFinishWork(this);
}

void ReportRowProgress(const TIEProgressEvent& onProgress, TImageEnProc* sender, int rowsDone,
                       int rowCount)
{
    // A row count of 0 is skipped, which keeps the division from dividing by zero. Example: 3 rows
    // of 8 report 37.
    if (onProgress && rowCount > 0)
        onProgress(sender, rowsDone * 100 / rowCount);
}
