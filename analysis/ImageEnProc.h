#pragma once

#include "ColorBGR.h"
#include "IEAttachedView.h"
#include "IEBitmap.h"
#include "IEMask.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class TImageEnProc;

using TIEProgressEvent = std::function<void(TImageEnProc* sender, int percent)>;
using TIEFinishWorkEvent = std::function<void(TImageEnProc* sender)>;

// A set of pixel formats; the empty set stands for any format.
class TIEPixelFormatSet {
  public:
    constexpr TIEPixelFormatSet() = default;
    constexpr TIEPixelFormatSet(std::initializer_list<TIEPixelFormat> formats)
    {
        for (const TIEPixelFormat format : formats)
            bits_ |= 1U << format;
    }
    constexpr bool IsEmpty() const { return bits_ == 0; }
    constexpr bool Contains(TIEPixelFormat format) const { return (bits_ & (1U << format)) != 0; }

  private:
    unsigned bits_ = 0;
};

// The rectangle to work on (right and bottom exclusive) and the view's selection mask, if any.
struct TIEWorkRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    const TIEMask* mask = nullptr;
};

// What a frame hands an operation: the rectangle, the mask and the bitmap to work on, which is
// the processor's own bitmap or a copy of the selection's bounding box that the area owns.
struct TIEWorkArea {
    TIEWorkRect rect;
    TIEBitmap* bitmap = nullptr;
    std::unique_ptr<TIEBitmap> selectionCopy;
};

// Works on the picture of a view (or on any bitmap it is given) in place: the frame that every
// operation runs in, and the operations themselves.
class TImageEnProc {
  public:
    TImageEnProc() = default;
    explicit TImageEnProc(TIEBitmap* bitmap, TIEAttachedView* view = nullptr);

    // The picture worked on, or none, and the view that shows it, or none.
    TIEBitmap* AttachedBitmap() const { return bitmap_; }
    TIEAttachedView* AttachedImageEn() const { return view_; }

    // Lets an operation convert a picture of another format to the one it works on.
    bool AutoConvertFormat = true;
    // Keeps a copy of the picture before each in-place operation.
    bool AutoUndo = true;
    TIEProgressEvent OnProgress;
    TIEFinishWorkEvent OnFinishWork;

    // The one undo copy kept (none before the first in-place operation) and its caption.
    const TIEBitmap* UndoBitmap() const { return undo_.get(); }
    const std::string& UndoCaption() const { return undoCaption_; }

    // The frame.
    bool EnsurePixelFormat(TIEPixelFormatSet allowed);
    TIEWorkRect GetWorkRect() const;
    bool BeginImageProcessing(TIEPixelFormatSet allowed, const std::string& caption,
                              TIEWorkArea& area);
    void EndImageProcessing(TIEWorkArea& area);
    bool BeginAnalysis(TIEPixelFormatSet allowed, TIEWorkArea& area);
    void EndAnalysis(TIEWorkArea& area);
    void NotifyWorkFinished();

    // The operations, each in a source file of its own.
    double CompareImages(const TIEBitmap& second, TIEBitmap* differenceMap = nullptr);
    void MeanColor(TColorBGR& result);
    void HistAutoEqualize();
    void AdjustBrightnessContrastSaturation(int brightness, int contrast, int saturation);

  private:
    void PrepareWorkArea(TIEWorkArea& area);

    TIEBitmap* bitmap_ = nullptr;
    TIEAttachedView* view_ = nullptr;
    std::unique_ptr<TIEBitmap> undo_;
    std::string undoCaption_;
};

// Tells a progress handler, when there is one, how far a worker has come after a row.
void ReportRowProgress(const TIEProgressEvent& onProgress, TImageEnProc* sender, int rowsDone,
                       int rowCount);
