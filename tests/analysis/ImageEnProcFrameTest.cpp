/*
 * Checks the frame each TImageEnProc operation runs in: bringing the bitmap to an allowed format,
 * taking the work rectangle from the attached view's selection, the Begin and End pairs for
 * processing and for analysis, and the finish notification. BeginImageProcessing stores an undo
 * copy unless AutoUndo is off, converts the bitmap if needed, and hands out a work area. When
 * something is selected, the area holds a copy of the selection box; EndImageProcessing then
 * writes back only the selected pixels, clears the area and redisplays once. BeginAnalysis hands
 * out the same kind of area but stores no undo, and EndAnalysis leaves the picture as it was.
 */
#include "ImageEnProc.h"
#include "PixelMatrix.h"
#include "RecordingView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr TColorBGR A = Gray(10), B = Gray(20), C = Gray(30), D = Gray(40), E = Gray(50),
                    F = Gray(60), W = Gray(255);

TEST(ImageEnProcFrame, EnsurePixelFormatConvertsOnlyWhenAllowedTo)
{
    // An empty set accepts any format, and a set holding the bitmap's own format needs no
    // conversion. Otherwise the bitmap is converted only when AutoConvertFormat is set, and in
    // these cases only to 24-bit, so a set of just ie8p fails. Every case keeps the pixel value 7.
    const struct {
        const char* name;
        TIEPixelFormatSet allowed;
        bool autoConvert;
        bool result;
        TIEPixelFormat formatAfter;
    } cases[] = {
        {"any format", {}, true, true, ie8g},
        {"own format allowed", {ie8g, ie24RGB}, false, true, ie8g},
        {"converted", {ie24RGB}, true, true, ie24RGB},
        {"conversion off", {ie24RGB}, false, false, ie8g},
        {"no way to convert", {ie8p}, true, false, ie8g},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TIEBitmap bitmap = Picture8({{7}}, ie8g);
        TImageEnProc proc(&bitmap);
        proc.AutoConvertFormat = c.autoConvert;
        EXPECT_EQ(proc.EnsurePixelFormat(c.allowed), c.result);
        EXPECT_EQ(bitmap.PixelFormatOfBitmap(), c.formatAfter);
        EXPECT_EQ(PixelsOf(bitmap), (PixelRows{{Gray(7)}}));
    }
    // Without a bitmap even the any-format set fails.
    TImageEnProc withoutBitmap;
    EXPECT_FALSE(withoutBitmap.EnsurePixelFormat({}));
}

TEST(ImageEnProcFrame, WorkRectIsTheSelectionBoxOnlyWhenSomethingIsSelected)
{
    TIEBitmap bitmap = Filled24(4, 3, A);
    const TIEMask empty(4, 3);
    TIEMask selection(4, 3);
    // The selected pixels (2, 1) and (1, 2) span columns 1 to 2 and rows 1 to 2, so the box is (1,
    // 1, 3, 3) with exclusive ends.
    selection.Select(2, 1);
    selection.Select(1, 2);

    TImageEnProc withoutView(&bitmap);
    EXPECT_EQ(withoutView.AttachedImageEn(), nullptr);
    const TIEWorkRect whole = withoutView.GetWorkRect();
    EXPECT_EQ((std::vector{whole.x1, whole.y1, whole.x2, whole.y2}), (std::vector{0, 0, 4, 3}));
    EXPECT_EQ(whole.mask, nullptr);

    const struct {
        const char* name;
        const TIEMask* mask;
        std::vector<int> rect;
    } cases[] = {
        {"view without mask", nullptr, {0, 0, 4, 3}},
        {"empty mask", &empty, {0, 0, 4, 3}},
        {"selection", &selection, {1, 1, 3, 3}},
    };
    // A view without a mask, or with an empty mask, gives the whole picture, and the rectangle
    // still reports the view's mask pointer, even an empty one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView view(c.mask);
        TImageEnProc proc(&bitmap, &view);
        EXPECT_EQ(proc.AttachedImageEn(), &view);
        const TIEWorkRect rect = proc.GetWorkRect();
        EXPECT_EQ((std::vector{rect.x1, rect.y1, rect.x2, rect.y2}), c.rect);
        EXPECT_EQ(rect.mask, c.mask);
    }
}

TEST(ImageEnProcFrame, ProcessingKeepsOneUndoCopyOfThePictureBeforeConversion)
{
    TIEBitmap bitmap = Picture8({{5, 6}}, ie8g);
    TImageEnProc proc(&bitmap);
    TIEWorkArea area;
    // The undo copy is taken before the 8-bit gray picture is converted, so it keeps ie8g.
    ASSERT_TRUE(proc.BeginImageProcessing({ie24RGB}, "first", area));
    proc.EndImageProcessing(area);
    ASSERT_NE(proc.UndoBitmap(), nullptr);
    EXPECT_EQ(proc.UndoCaption(), "first");
    EXPECT_EQ(proc.UndoBitmap()->PixelFormatOfBitmap(), ie8g);

    // A second run replaces the single undo copy and its caption, and the copy is now of the
    // converted 24-bit picture.
    ASSERT_TRUE(proc.BeginImageProcessing({ie24RGB}, "second", area));
    proc.EndImageProcessing(area);
    EXPECT_EQ(proc.UndoCaption(), "second");
    EXPECT_EQ(proc.UndoBitmap()->PixelFormatOfBitmap(), ie24RGB);

    TIEBitmap other = Filled24(1, 1, A);
    TImageEnProc withoutUndo(&other);
    // With AutoUndo off, no undo copy is kept.
    withoutUndo.AutoUndo = false;
    ASSERT_TRUE(withoutUndo.BeginImageProcessing({ie24RGB}, "none", area));
    withoutUndo.EndImageProcessing(area);
    EXPECT_EQ(withoutUndo.UndoBitmap(), nullptr);
}

TEST(ImageEnProcFrame, ProcessingWorksInPlaceWithoutSelectionAndRedisplays)
{
    TIEBitmap bitmap = Filled24(2, 2, A);
    const TIEMask empty(2, 2);
    RecordingView view(&empty);
    TImageEnProc proc(&bitmap, &view);
    TIEWorkArea area;
    ASSERT_TRUE(proc.BeginImageProcessing({ie24RGB}, "in place", area));
    // With nothing selected, the area is the picture itself and is processed in place.
    EXPECT_EQ(area.bitmap, &bitmap);
    EXPECT_EQ(area.rect.mask, &empty);
    proc.EndImageProcessing(area);
    EXPECT_EQ(view.redisplays, 1);
}

TEST(ImageEnProcFrame, ProcessingASelectionPutsBackOnlyTheSelectedPixels)
{
    TIEBitmap bitmap = Picture24({{A, B, C}, {D, E, F}});
    TIEMask selection(3, 2);
    selection.Select(1, 0);
    selection.Select(2, 1);
    RecordingView view(&selection);
    TImageEnProc proc(&bitmap, &view);

    TIEWorkArea area;
    ASSERT_TRUE(proc.BeginImageProcessing({ie24RGB}, "selection", area));
    ASSERT_NE(area.bitmap, &bitmap);
    // The copy holds the selection box (1, 0)..(3, 2), and its rectangle starts at the copy's own
    // origin.
    EXPECT_EQ(PixelsOf(*area.bitmap), (PixelRows{{B, C}, {E, F}}));
    EXPECT_EQ((std::vector{area.rect.x1, area.rect.y1, area.rect.x2, area.rect.y2}),
              (std::vector{0, 0, 2, 2}));
    *area.bitmap = Filled24(2, 2, W);
    proc.EndImageProcessing(area);

    EXPECT_EQ(PixelsOf(bitmap), (PixelRows{{A, W, C}, {D, E, W}}));
    EXPECT_EQ(area.bitmap, nullptr);
    EXPECT_EQ(view.redisplays, 1);
}

TEST(ImageEnProcFrame, AnalysisReadsASelectionCopyAndStoresNoUndo)
{
    TIEBitmap bitmap = Picture24({{A, B, C}, {D, E, F}});
    TIEMask selection(3, 2);
    selection.Select(0, 1);
    RecordingView view(&selection);
    TImageEnProc proc(&bitmap, &view);

    TIEWorkArea area;
    ASSERT_TRUE(proc.BeginAnalysis({ie24RGB}, area));
    EXPECT_EQ(PixelsOf(*area.bitmap), (PixelRows{{D}}));
    proc.EndAnalysis(area);
    EXPECT_EQ(area.bitmap, nullptr);
    // Analysis leaves the picture, the undo slot and the view untouched.
    EXPECT_EQ(PixelsOf(bitmap), (PixelRows{{A, B, C}, {D, E, F}}));
    EXPECT_EQ(proc.UndoBitmap(), nullptr);
    EXPECT_EQ(view.redisplays, 0);
}

TEST(ImageEnProcFrame, RefusedFramesHandOutNothing)
{
    TImageEnProc withoutBitmap;
    TIEWorkArea area;
    // Both Begin calls fail without a bitmap. A 1-bit picture with conversion off fails too,
    // keeping its format and leaving the area empty.
    EXPECT_FALSE(withoutBitmap.BeginImageProcessing({ie24RGB}, "x", area));
    EXPECT_FALSE(withoutBitmap.BeginAnalysis({ie24RGB}, area));
    EXPECT_EQ(area.bitmap, nullptr);

    TIEBitmap bits(2, 2, ie1g);
    TImageEnProc proc(&bits);
    proc.AutoConvertFormat = false;
    EXPECT_FALSE(proc.BeginImageProcessing({ie24RGB}, "x", area));
    EXPECT_FALSE(proc.BeginAnalysis({ie24RGB}, area));
    EXPECT_EQ(area.bitmap, nullptr);
    EXPECT_EQ(bits.PixelFormatOfBitmap(), ie1g);
}

TEST(ImageEnProcFrame, FinishNotificationReportsFullProgressThenFinish)
{
    TImageEnProc proc;
    proc.NotifyWorkFinished(); // nothing assigned: nothing to call

    std::vector<std::string> calls;
    proc.OnProgress = [&](TImageEnProc* sender, int percent) {
        EXPECT_EQ(sender, &proc);
        calls.push_back("progress " + std::to_string(percent));
    };
    proc.OnFinishWork = [&](TImageEnProc* sender) {
        EXPECT_EQ(sender, &proc);
        calls.push_back("finish");
    };
    // Progress 100 is reported before the finish callback, and both pass the processor as sender.
    proc.NotifyWorkFinished();
    EXPECT_EQ(calls, (std::vector<std::string>{"progress 100", "finish"}));
}

} // namespace
