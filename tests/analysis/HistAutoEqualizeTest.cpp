/*
 * Checks the gray-level histogram of a clipped rectangle, and histogram equalization both called
 * directly on 24-bit pictures and run through TImageEnProc. Levels come from GrayValue, so a pure
 * red pixel counts as level 53 and a pure blue one as 20. The direct cases compare every pixel
 * after equalizing the whole picture or a part of it. The TImageEnProc cases add format
 * conversion, a selection copied out as its own picture, the undo caption, progress and finish
 * notifications, and refusal of a 1-bit picture.
 */
#include "HistAutoEqualize.h"
#include "ImageEnProc.h"
#include "PixelMatrix.h"
#include "RecordingView.h"
#include "Refusal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr TColorBGR Black = Gray(0);
constexpr TColorBGR White = Gray(255);

// A 16 by 16 picture in which each of the 256 gray levels appears exactly once, filled row by row.
PixelRows EveryGrayLevelOnce()
{
    PixelRows rows(16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            rows[static_cast<std::size_t>(y)].push_back(
                Gray(static_cast<std::uint8_t>(16 * y + x)));
    return rows;
}

TEST(ColorHistogram, CountsGrayLevelsInsideTheClippedRectangle)
{
    const TIEBitmap picture =
        Picture24({{Black, White, Rgb(255, 0, 0)}, {White, Rgb(0, 0, 255), Rgb(0, 0, 255)}});
    // Rectangle ends are exclusive, so (0, 0, 3, 2) is the whole 3 by 2 picture.
    const TGrayHistogram whole = ColorHistogram(picture, 0, 0, 3, 2);
    EXPECT_EQ(whole[0], 1U);
    EXPECT_EQ(whole[255], 2U);
    EXPECT_EQ(whole[53], 1U);
    EXPECT_EQ(whole[20], 2U);
    // A rectangle past the edges is clipped: (1, 1, 9, 9) keeps only the two blue pixels of the
    // second row.
    const TGrayHistogram part = ColorHistogram(picture, 1, 1, 9, 9);
    EXPECT_EQ(part[20], 2U);
    EXPECT_EQ(part[255], 0U);
}

TEST(HistAutoEqualizeRect, SpreadsTheLevelsOverTheWholeRange)
{
    constexpr TColorBGR Colour = Rgb(200, 30, 90);
    const struct {
        const char* name;
        PixelRows before;
        PixelRows after;
    } cases[] = {
        {"one colour",
         {{Colour, Colour, Colour}, {Colour, Colour, Colour}},
         {{Colour, Colour, Colour}, {Colour, Colour, Colour}}},
        {"one pixel", {{Colour}}, {{Colour}}},
        // Level 0 spans 0..127 and level 255 spans 127..255; both pixels take the
        // neighbourhood mean, 765 div 9 and 1530 div 9.
        {"black then white", {{Black, White}}, {{Gray(85), Gray(170)}}},
        // The white pixel's mean (85) falls below its level's range, so its channels map to
        // the lower level of 255, which is 170.
        {"one pixel wide", {{Black}, {White}, {Black}}, {{Gray(85)}, {Gray(170)}, {Gray(85)}}},
        // Six levels of one pixel each span 42 or 43 output levels. The black corner's mean
        // (R 70, G 67, B 65) is gray 67, above level 0's range 0..42, so black maps up to 42.
        {"six levels",
         {{Black, Rgb(30, 20, 10), Rgb(50, 100, 200)}, {White, Gray(60), Rgb(5, 250, 5)}},
         {{Gray(42), Rgb(53, 89, 82), Rgb(85, 170, 213)},
          {Gray(213), Rgb(80, 138, 94), Rgb(42, 213, 42)}}},
    };
    // Each case equalizes its whole picture; a picture of one colour or of a single pixel comes
    // back unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TIEBitmap picture = Picture24(c.before);
        HistAutoEqualizeRect(picture, 0, 0, picture.BitmapWidth(), picture.BitmapHeight(), {},
                             nullptr);
        EXPECT_EQ(PixelsOf(picture), c.after);
    }
}

TEST(HistAutoEqualizeRect, EveryLevelOnceShiftsLevelsByAtMostOne)
{
    TIEBitmap picture = Picture24(EveryGrayLevelOnce());
    // Only the first four pixels of the top row are compared, and they keep levels 0 to 3.
    HistAutoEqualizeRect(picture, 0, 0, 16, 16, {}, nullptr);
    const PixelRows after = PixelsOf(picture);
    EXPECT_EQ(std::vector<TColorBGR>(after[0].begin(), after[0].begin() + 4),
              (std::vector{Gray(0), Gray(1), Gray(2), Gray(3)}));
}

TEST(HistAutoEqualizeRect, RewritesOnlyTheRectangleWithTablesAndNeighboursOfTheWhole)
{
    TIEBitmap picture = Picture24({{Black, White}});
    // Only the white pixel lies in (1, 0, 2, 1), yet it still becomes 170 as in the whole-picture
    // case, and the black pixel is not touched.
    HistAutoEqualizeRect(picture, 1, 0, 2, 1, {}, nullptr);
    EXPECT_EQ(PixelsOf(picture), (PixelRows{{Black, Gray(170)}}));

    const struct {
        const char* name;
        int x1, y1, x2, y2;
    } emptyRects[] = {
        {"no columns", 1, 0, 1, 1}, {"no rows", 0, 1, 2, 5}, {"past the right", 2, 0, 9, 1}};
    // A rectangle with no columns, with no rows, or lying right of the picture changes nothing.
    for (const auto& r : emptyRects) {
        SCOPED_TRACE(r.name);
        TIEBitmap untouched = Picture24({{Black, White}});
        HistAutoEqualizeRect(untouched, r.x1, r.y1, r.x2, r.y2, {}, nullptr);
        EXPECT_EQ(PixelsOf(untouched), (PixelRows{{Black, White}}));
    }

    TIEBitmap gray = Picture8({{0, 255}}, ie8g);
    // The direct call does not convert an 8-bit gray picture, which keeps its bytes.
    HistAutoEqualizeRect(gray, 0, 0, 2, 1, {}, nullptr);
    EXPECT_EQ(BytesOf(gray), (ByteRows{{0, 255}}));
}

TEST(HistAutoEqualize, EqualizesThePictureInPlaceInsideTheFrame)
{
    TIEBitmap picture = Picture8({{0, 255}}, ie8g);
    RecordingView view;
    TImageEnProc proc(&picture, &view);
    std::vector<int> progress;
    int finished = 0;
    proc.OnProgress = [&](TImageEnProc*, int percent) { progress.push_back(percent); };
    proc.OnFinishWork = [&](TImageEnProc*) { ++finished; };

    proc.HistAutoEqualize();
    // The 8-bit gray pair is converted to 24-bit first and then gives the same 85 and 170 as the
    // 24-bit black then white case.
    EXPECT_EQ(PixelsOf(picture), (PixelRows{{Gray(85), Gray(170)}}));
    EXPECT_EQ(picture.PixelFormatOfBitmap(), ie24RGB);
    EXPECT_EQ(proc.UndoCaption(), "HistAutoEqualize");
    EXPECT_EQ(view.redisplays, 1);
    EXPECT_EQ(finished, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
}

TEST(HistAutoEqualize, EqualizesASelectionAsAPictureOfItsOwn)
{
    // The selection's box is the black and white pair; the pixel outside it is not selected.
    TIEBitmap picture = Picture24({{Gray(60), Black, White}, {Gray(60), Gray(60), Gray(60)}});
    TIEMask selection(3, 2);
    selection.Select(1, 0);
    selection.Select(2, 0);
    RecordingView view(&selection);
    TImageEnProc proc(&picture, &view);
    // Equalizing the two-pixel copy gives 85 and 170, as for black then white alone, and the gray
    // 60 pixels outside keep their level.
    proc.HistAutoEqualize();
    EXPECT_EQ(PixelsOf(picture),
              (PixelRows{{Gray(60), Gray(85), Gray(170)}, {Gray(60), Gray(60), Gray(60)}}));
}

TEST(HistAutoEqualize, RefusalChangesNothingAndSendsNoNotification)
{
    // A 2 by 1 one-bit picture whose second pixel is set; after the refusal both its format and
    // its byte must be unchanged.
    TIEBitmap bits(2, 1, ie1g);
    bits.RowPointer(0)[0] = 0b0100'0000;
    ExpectRefusedSilently(bits, [](TImageEnProc& proc) { proc.HistAutoEqualize(); });
    EXPECT_EQ(bits.PixelFormatOfBitmap(), ie1g);
    EXPECT_EQ(bits.RowPointer(0)[0], 0b0100'0000);
}

} // namespace
