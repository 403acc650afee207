/*
 * Tests GraySimilarity on 24-bit pictures: its mean gray difference over the overlap, the formats
 * it refuses, and the difference map it fills. Also tests CompareImages, which compares a
 * processor's whole picture and sends its finishing notification.
 */
#include "Similarity.h"
#include "ImageEnProc.h"
#include "PixelMatrix.h"
#include "RecordingView.h"

#include <gtest/gtest.h>

namespace {

constexpr TColorBGR Black = Gray(0);
constexpr TColorBGR White = Gray(255);

TEST(GraySimilarity, MeasuresTheMeanGrayDifferenceOverTheOverlap)
{
    TIEBitmap oneWhiteSpot = Filled24(100, 100, Black);
    // The offset 3 * 31 + 1 is the green byte of pixel 31, since each pixel takes three bytes.
    oneWhiteSpot.RowPointer(57)[3 * 31 + 1] = 255; // green 255 alone: gray 181
    oneWhiteSpot.RowPointer(99)[3 * 99 + 2] = 255; // red 255 alone: gray 53
    // One pure white pixel at (42, 42): its blue, green and red bytes all become 255.
    TIEBitmap oneWhitePixel = Filled24(100, 100, Black);
    oneWhitePixel.RowPointer(42)[3 * 42] = 255;
    oneWhitePixel.RowPointer(42)[3 * 42 + 1] = 255;
    oneWhitePixel.RowPointer(42)[3 * 42 + 2] = 255;
    TIEBitmap shorter = Filled24(100, 75, Gray(9));
    TIEBitmap taller = Filled24(100, 100, Gray(9));
    // Rows 75 to 99 are whitened across all 300 bytes, which is 100 pixels of three bytes. The top
    // 75 rows that overlap shorter stay equal, so the similarity is 1.0.
    for (int y = 75; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            taller.RowPointer(y)[x] = 255;

    // Each case is checked in both argument orders, so the result must not depend on which picture
    // comes first.
    const struct {
        const char* name;
        TIEBitmap first;
        TIEBitmap second;
        double expected;
    } cases[] = {
        {"the same picture", Picture24({{Rgb(1, 2, 3), White}, {Rgb(200, 9, 40), Black}}),
         Picture24({{Rgb(1, 2, 3), White}, {Rgb(200, 9, 40), Black}}), 1.0},
        {"black against white", Filled24(3, 2, Black), Filled24(3, 2, White), 0.0},
        {"other colours of equal gray", Picture24({{Rgb(0, 0, 100), Rgb(1, 1, 1)}}),
         Picture24({{Rgb(0, 12, 0), Rgb(0, 2, 0)}}), 1.0},
        {"blue 12 alone is black", Picture24({{Rgb(0, 0, 12)}}), Picture24({{Black}}), 1.0},
        {"only the top rows overlap", taller, shorter, 1.0},
        {"one pixel of 100 x 100 differs by 255", oneWhitePixel, Filled24(100, 100, Black), 0.9999},
        // The differences are summed one pixel after the other: 100 times 0.2 rounds up on
        // the way, where the sum of the whole numbers divided at the end would give 0.8.
        {"ten by ten differing by 51", Filled24(10, 10, Gray(51)), Filled24(10, 10, Black),
         0x1.999999999999dp-1},
        {"two pixels summed in order", Picture24({{Gray(249), Gray(14)}}),
         Picture24({{Black, Black}}), 0x1.efefefefeff00p-2},
        {"red and green gray levels", Picture24({{Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)}}),
         Picture24({{Black, Black, Black}}), 1.0 - (53 / 255.0 + 181 / 255.0 + 20 / 255.0) / 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GraySimilarity(c.first, c.second, nullptr), c.expected);
        EXPECT_EQ(GraySimilarity(c.second, c.first, nullptr), c.expected);
    }
    // Two spots, gray 181 and gray 53, out of 10000 pixels give 1 minus their summed differences
    // divided by 10000.
    EXPECT_EQ(GraySimilarity(oneWhiteSpot, Filled24(100, 100, Black), nullptr),
              1.0 - (181 / 255.0 + 53 / 255.0) / 10000);
}

TEST(GraySimilarity, RefusesPicturesThatAreNot24Bit)
{
    const TIEBitmap picture = Filled24(2, 2, White);
    // 1-bit, 8-bit gray, 8-bit palette and 32-bit pictures are all refused, on either side of the
    // comparison.
    const TIEBitmap refused[] = {TIEBitmap(2, 2, ie1g), Picture8({{255, 255}, {255, 255}}, ie8g),
                                 TIEBitmap(2, 2, ie8p), TIEBitmap(2, 2, ie32RGB)};
    for (const TIEBitmap& other : refused) {
        SCOPED_TRACE(int{other.PixelFormatOfBitmap()});
        TIEBitmap differenceMap = Picture8({{7}}, ie8g);
        EXPECT_EQ(GraySimilarity(picture, other, &differenceMap), 0.0);
        EXPECT_EQ(GraySimilarity(other, picture, &differenceMap), 0.0);
        // A refused comparison returns 0.0 and leaves the difference map untouched, still the
        // single byte 7.
        EXPECT_EQ(BytesOf(differenceMap), (ByteRows{{7}}));
    }
}

TEST(GraySimilarity, FillsAByteDifferenceMapTheSizeOfTheOverlap)
{
    // first is 3x2 and second is 2x3, so they overlap in 2x2. The differences there are 255 and 0
    // in the top row and 1 and 0 in the next, so the similarity is 1 - (256/255)/4.
    const TIEBitmap first = Picture24({{White, Black, Gray(30)}, {Gray(9), Gray(9), Black}});
    const TIEBitmap second = Picture24({{Black, Black}, {Gray(10), Gray(9)}, {White, White}});
    for (const TIEPixelFormat format : {ie8g, ie8p}) {
        // The map starts at 5x7 but is resized to the 2x2 overlap. Its format and its one-entry
        // palette are kept.
        TIEBitmap differenceMap(5, 7, format);
        differenceMap.SetPalette({Rgb(1, 2, 3)});
        EXPECT_EQ(GraySimilarity(first, second, &differenceMap), 1.0 - (256 / 255.0) / 4);
        EXPECT_EQ(differenceMap.PixelFormatOfBitmap(), format);
        EXPECT_EQ(BytesOf(differenceMap), (ByteRows{{255, 0}, {1, 0}}));
        EXPECT_EQ(differenceMap.Palette().size(), 1U);
    }
    // A 24-bit map is not filled: its single pixel stays Gray(7), while the similarity is still
    // returned.
    TIEBitmap colourMap = Filled24(1, 1, Gray(7));
    EXPECT_EQ(GraySimilarity(first, second, &colourMap), 1.0 - (256 / 255.0) / 4);
    EXPECT_EQ(PixelsOf(colourMap), (PixelRows{{Gray(7)}}));
}

TEST(GraySimilarity, AnOverlapWithoutPixelsIsNotSimilar)
{
    // A 0-wide picture leaves an overlap with no pixels, which gives 0.0 rather than a division by
    // zero.
    EXPECT_EQ(GraySimilarity(TIEBitmap(0, 3, ie24RGB), Filled24(2, 2, Black), nullptr), 0.0);
}

TEST(CompareImages, ComparesTheProcessorsWholePictureAndNotifies)
{
    TIEBitmap picture = Picture24({{White, Black}});
    TIEMask selection(2, 1);
    // Only pixel (0, 0) is selected, yet the result shows both pixels are compared. White matches
    // White and Black differs from White by 1, so the mean is 0.5.
    selection.Select(0, 0);
    RecordingView view(&selection);
    TImageEnProc proc(&picture, &view);
    int finished = 0;
    proc.OnFinishWork = [&](TImageEnProc*) { ++finished; };

    EXPECT_EQ(proc.CompareImages(Picture24({{White, White}})), 0.5);
    EXPECT_EQ(finished, 1);
    // The comparison must not change the processor's own picture.
    EXPECT_EQ(PixelsOf(picture), (PixelRows{{White, Black}}));
}

TEST(CompareImages, ConvertsNeitherPictureAndNotifiesUnlessThereIsNoBitmap)
{
    const struct {
        const char* name;
        TIEPixelFormat own;
        TIEPixelFormat second;
    } cases[] = {{"second 1-bit", ie24RGB, ie1g},
                 {"second 32-bit", ie24RGB, ie32RGB},
                 {"own 8-bit gray", ie8g, ie24RGB}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TIEBitmap own(2, 2, c.own);
        TIEBitmap second(2, 2, c.second);
        TImageEnProc proc(&own);
        int finished = 0;
        proc.OnFinishWork = [&](TImageEnProc*) { ++finished; };
        // A format mismatch on either side gives 0.0, but OnFinishWork still fires once, and
        // neither picture is converted.
        EXPECT_EQ(proc.CompareImages(second), 0.0);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(own.PixelFormatOfBitmap(), c.own);
        EXPECT_EQ(second.PixelFormatOfBitmap(), c.second);
    }

    // Only a processor with no bitmap stays completely silent.
    TImageEnProc withoutBitmap;
    int notified = 0;
    withoutBitmap.OnProgress = [&](TImageEnProc*, int) { ++notified; };
    withoutBitmap.OnFinishWork = [&](TImageEnProc*) { ++notified; };
    EXPECT_EQ(withoutBitmap.CompareImages(Filled24(1, 1, Black)), 0.0);
    EXPECT_EQ(notified, 0);
}

} // namespace
