/*
 * Checks the mean colour of a rectangle, both computed directly on 24-bit pictures and through
 * TImageEnProc::MeanColor. Each channel is averaged on its own and the fraction is dropped. A
 * rectangle is clipped to the picture, and a mask is read in the coordinates of the picture the
 * pixels were copied from. Through TImageEnProc the selection limits which pixels are measured,
 * while the picture, the undo slot and the view stay untouched and one finish notification is
 * sent.
 */
#include "MeanColor.h"
#include "ImageEnProc.h"
#include "PixelMatrix.h"
#include "RecordingView.h"
#include "Refusal.h"

#include <gtest/gtest.h>

namespace {

constexpr TColorBGR Black = Gray(0);
// A colour no case expects, which shows whether the result was written at all.
constexpr TColorBGR Unset = Rgb(9, 9, 9);

TEST(MeanColorOfRect, TruncatesEachChannelsMean)
{
    // Red values 255 and 0 average 127.5, kept as 127, and blue values 3, 4 and 6 average 4.33,
    // kept as 4. With no pixel the result is black.
    const struct {
        const char* name;
        PixelRows rows;
        TColorBGR expected;
    } cases[] = {
        {"one colour",
         {{Rgb(10, 200, 30), Rgb(10, 200, 30)}, {Rgb(10, 200, 30), Rgb(10, 200, 30)}},
         Rgb(10, 200, 30)},
        {"127.5 truncated", {{Rgb(255, 0, 0), Black}}, Rgb(127, 0, 0)},
        {"two thirds truncated", {{Black}, {Black}, {Rgb(2, 0, 0)}}, Black},
        {"channels apart", {{Rgb(1, 2, 3), Rgb(2, 3, 4), Rgb(3, 4, 6)}}, Rgb(2, 3, 4)},
        {"no pixel", {}, Black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TColorBGR result = Unset;
        MeanColorOfRect(Picture24(c.rows), nullptr, 0, 0, 3, 3, result);
        EXPECT_EQ(result, c.expected);
    }
}

TEST(MeanColorOfRect, CountsTheClippedRectangleAndTheMaskedPixels)
{
    const TIEBitmap picture =
        Picture24({{Rgb(10, 0, 0), Rgb(20, 0, 0), Rgb(40, 0, 0)}, {Black, Black, Rgb(90, 0, 0)}});
    TColorBGR result = Unset;
    // The rectangle (1, 0, 50, 1) is clipped to the pixels 20 and 40, mean 30. The rectangle (2,
    // 1, 2, 2) has no columns, so the result is black.
    MeanColorOfRect(picture, nullptr, 1, 0, 50, 1, result);
    EXPECT_EQ(result, Rgb(30, 0, 0));
    MeanColorOfRect(picture, nullptr, 2, 1, 2, 2, result);
    EXPECT_EQ(result, Black);

    // The mask lies in the coordinates of a larger picture whose box (5, 7)..(7, 8) was copied.
    TIEMask mask(10, 10);
    mask.Select(5, 7);
    mask.Select(7, 8);
    // Mask pixels (5, 7) and (7, 8) match picture pixels (0, 0) and (2, 1), which are 10 and 90,
    // mean 50. The rectangle starting at row 1 keeps only 90.
    MeanColorOfRect(picture, &mask, 0, 0, 3, 2, result);
    EXPECT_EQ(result, Rgb(50, 0, 0));
    MeanColorOfRect(picture, &mask, 0, 1, 3, 2, result);
    EXPECT_EQ(result, Rgb(90, 0, 0));
    const TIEMask empty(10, 10);
    // An empty mask counts all six pixels: 160 / 6 = 26.67, kept as 26.
    MeanColorOfRect(picture, &empty, 0, 0, 3, 2, result);
    EXPECT_EQ(result, Rgb(26, 0, 0));
}

TEST(MeanColorOfRect, LeavesTheResultAloneForAnotherFormat)
{
    TColorBGR result = Unset;
    // For an 8-bit picture the result is not written.
    MeanColorOfRect(Picture8({{200}}, ie8g), nullptr, 0, 0, 1, 1, result);
    EXPECT_EQ(result, Unset);
}

TEST(MeanColor, MeasuresOnlyTheSelectedPixelsAndLeavesThePicture)
{
    const PixelRows rows = {{Rgb(10, 0, 0), Rgb(20, 0, 0), Rgb(40, 0, 0)},
                            {Black, Black, Rgb(90, 0, 0)}};
    TIEBitmap picture = Picture24(rows);
    TIEMask selection(3, 2);
    selection.Select(1, 0);
    selection.Select(2, 1);
    const TIEMask empty(3, 2);
    // The two selected pixels, 20 and 90, average 55; without a selection all six pixels average
    // 26.
    const struct {
        const char* name;
        const TIEMask* mask;
        TColorBGR expected;
    } cases[] = {{"no view mask", nullptr, Rgb(26, 0, 0)},
                 {"empty mask", &empty, Rgb(26, 0, 0)},
                 {"selection", &selection, Rgb(55, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView view(c.mask);
        TImageEnProc proc(&picture, &view);
        int finished = 0;
        proc.OnFinishWork = [&](TImageEnProc*) { ++finished; };
        TColorBGR result = Unset;
        proc.MeanColor(result);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(PixelsOf(picture), rows);
        EXPECT_EQ(proc.UndoBitmap(), nullptr);
        EXPECT_EQ(view.redisplays, 0);
    }
}

TEST(MeanColor, ConvertsAnotherFormatInPlaceWhenAllowed)
{
    TIEBitmap bits(4, 1, ie1g);
    // One white pixel among four gives 255 / 4 = 63.75, kept as 63, after the picture is converted
    // to 24-bit.
    bits.RowPointer(0)[0] = 0b1000'0000; // one white pixel of four
    TImageEnProc proc(&bits);
    TColorBGR result = Unset;
    proc.MeanColor(result);
    EXPECT_EQ(result, Gray(63));
    EXPECT_EQ(bits.PixelFormatOfBitmap(), ie24RGB);
}

TEST(MeanColor, RefusalYieldsBlackWithoutNotification)
{
    TIEBitmap bits(4, 1, ie1g);
    bits.RowPointer(0)[0] = 0b1111'0000;
    // A refused call still sets the result, to black, and the picture stays in 1-bit format.
    ExpectRefusedSilently(bits, [](TImageEnProc& proc) {
        TColorBGR result = Unset;
        proc.MeanColor(result);
        EXPECT_EQ(result, Black);
    });
    EXPECT_EQ(bits.PixelFormatOfBitmap(), ie1g);
}

TEST(MeanColor, APictureWithoutPixelsIsBlackWithNotification)
{
    // A picture without pixels gives black and, unlike a refusal, still sends the finish
    // notification.
    TIEBitmap empty;
    TImageEnProc proc(&empty);
    int finished = 0;
    proc.OnFinishWork = [&](TImageEnProc*) { ++finished; };
    TColorBGR result = Unset;
    proc.MeanColor(result);
    EXPECT_EQ(result, Black);
    EXPECT_EQ(finished, 1);
}

} // namespace
