/*
 * Tests TImageEnView, a widget holding a picture as a TIEBitmap (ViewIEBitmap) and a TBitmap over
 * the same pixels (ViewTBitmap), with a processor from ViewProc and a loader from ViewIO. Pixels
 * are checked both in the bitmap and on screen, by grabbing the widget. Assigning a bitmap alone
 * leaves the screen unchanged until RefreshView; the picture is then shown fitted to the widget,
 * with the background or a chessboard around it. The tests also cover every pixel format, copies
 * into 24-bit colour, loading, the clipboard, and TImageEnMView staying hidden.
 */
#include "imaging/TImageEnView.h"
#include "ImageEnProc.h"
#include "imaging/ProcessorClipboard.h"
#include "imaging/TImageEnIO.h"
#include "imaging/TImageEnMView.h"

#include "BmpWriter.h"
#include "Sandbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Renders the widget to an image and reads one pixel, so what would be seen is checked rather than
// the stored bitmap.
QColor pixelOnScreen(TImageEnView& view, int x, int y)
{
    return view.grab().toImage().pixelColor(x, y);
}

// Fills every row byte by byte up to RowLength, so the byte serves as a packed 1-bit pattern, a
// gray level, an index or every channel, depending on the format.
TIEBitmap filled(int width, int height, TIEPixelFormat format, std::uint8_t byte)
{
    TIEBitmap bitmap(width, height, format);
    for (int y = 0; y < height; ++y) {
        std::fill_n(bitmap.RowPointer(y), bitmap.RowLength(), byte);
    }
    return bitmap;
}

} // namespace

TEST(TImageEnView, StartsWithoutPictureAndShowsItsBackground)
{
    TImageEnView view;
    view.resize(100, 100);
    view.setBackground(QColor(228, 228, 228));
    EXPECT_TRUE(view.HasNoImage());
    EXPECT_EQ(pixelOnScreen(view, 50, 50), QColor(228, 228, 228));
}

TEST(TImageEnView, ChessboardBackdropAlternatesSquares)
{
    TImageEnView view;
    view.resize(100, 100);
    view.setChessboardBackdrop(true);
    // (1,1) and (9,1) fall in neighbouring squares of different colours, while (9,9) falls in a
    // diagonal square of the same colour.
    EXPECT_NE(pixelOnScreen(view, 1, 1), pixelOnScreen(view, 9, 1));
    EXPECT_EQ(pixelOnScreen(view, 1, 1), pixelOnScreen(view, 9, 9));
}

TEST(TImageEnView, BlankKeepsTheSizeAndClearLeavesNoPicture)
{
    TImageEnView view;
    view.setBackground(QColor(1, 2, 3));
    // 0xFF in the 1-bit format makes every pixel white.
    view.ViewIEBitmap() = filled(4, 3, ie1g, 0xFF);
    EXPECT_FALSE(view.HasNoImage());
    // FillWithBackground keeps the 4 x 3 size and paints every pixel in the background colour.
    view.FillWithBackground();
    EXPECT_EQ(view.ViewTBitmap().Width(), 4);
    EXPECT_EQ(view.ViewTBitmap().Height(), 3);
    EXPECT_EQ(view.ViewIEBitmap().PixelColor(3, 2), MakeColorBGR(1, 2, 3));
    view.ResetImage();
    EXPECT_TRUE(view.HasNoImage());
    // Even with no picture, the bitmap left behind holds the background colour.
    EXPECT_EQ(view.ViewIEBitmap().PixelColor(0, 0), MakeColorBGR(1, 2, 3));

    // A picture bigger than the view shows: blanked in the place it took.
    view.resize(100, 100);
    view.setChessboardBackdrop(true);
    view.ViewIEBitmap() = filled(1200, 600, ie24RGB, 0xFF);
    view.FillWithBackground();
    // Both far corners changed, so the whole picture was blanked, not just the part on screen.
    EXPECT_EQ(view.ViewIEBitmap().PixelColor(1199, 599), MakeColorBGR(1, 2, 3));
    EXPECT_EQ(view.ViewIEBitmap().PixelColor(0, 0), MakeColorBGR(1, 2, 3));
    const QImage screen = view.grab().toImage();
    EXPECT_EQ(screen.pixelColor(50, 50), QColor(1, 2, 3));
    EXPECT_EQ(screen.pixelColor(50, 20), QColor(Qt::white))
        << "a 2:1 picture leaves the top of a square view to the backdrop";
}

TEST(TImageEnView, OnlyAPictureOfAtMostOnePixelEachWayCountsAsNone)
{
    // A 1 x 1 bitmap counts as no picture, just as 0 x 0 does; a second pixel in either direction
    // makes it a picture.
    const struct {
        int width, height;
        bool none;
    } cases[] = {{1, 1, true}, {0, 0, true}, {2, 1, false}, {1, 2, false}};
    TImageEnView view;
    for (const auto& c : cases) {
        view.ViewIEBitmap().ReallocateBitmap(c.width, c.height, ie24RGB);
        EXPECT_EQ(view.HasNoImage(), c.none) << c.width << " x " << c.height;
    }
}

TEST(TImageEnView, ShowsItsPictureFittedAsOfTheLastRedisplay)
{
    TImageEnView view;
    view.resize(100, 100);
    view.setBackground(Qt::blue);
    view.ViewIEBitmap() = filled(4, 2, ie24RGB, 0xFF);
    // Assigning the bitmap does not redraw: the screen still shows the background until
    // RefreshView.
    EXPECT_EQ(pixelOnScreen(view, 50, 50), QColor(Qt::blue));
    view.RefreshView();
    EXPECT_EQ(pixelOnScreen(view, 50, 50), QColor(Qt::white));
    // Fitted to 100 wide, the 4 x 2 picture is 50 high, so row 80 lies outside it and shows
    // background.
    EXPECT_EQ(pixelOnScreen(view, 50, 80), QColor(Qt::blue));
    EXPECT_EQ(view.ViewIEBitmap().PixelColor(0, 0), MakeColorBGR(255, 255, 255));
}

TEST(TImageEnView, ShowsEveryPixelFormat)
{
    // Index 2 picks the third palette entry, (10, 20, 30).
    TIEBitmap palette = filled(4, 2, ie8p, 2);
    palette.SetPalette({MakeColorBGR(0, 0, 0), MakeColorBGR(0, 0, 0), MakeColorBGR(10, 20, 30)});
    // Index 7 runs past a one-entry palette, and such a pixel is shown black.
    TIEBitmap pastPalette = filled(4, 2, ie8p, 7);
    pastPalette.SetPalette({MakeColorBGR(9, 9, 9)});
    TIEBitmap rgb = filled(4, 2, ie24RGB, 0);
    TIEBitmap argb = filled(4, 2, ie32RGB, 255);
    for (int x = 0; x < 4; ++x) {
        rgb.RowPointer(1)[3 * x] = 200;    // blue
        argb.RowPointer(1)[4 * x + 1] = 0; // green out: magenta
    }
    const struct {
        const char* name;
        TIEBitmap bitmap;
        QColor shown;
    } cases[] = {
        {"1 bit, white", filled(4, 2, ie1g, 0xFF), Qt::white},
        {"1 bit, black", filled(4, 2, ie1g, 0x00), Qt::black},
        {"palette", palette, QColor(10, 20, 30)},
        {"index past the palette", pastPalette, Qt::black},
        {"gray levels", filled(4, 2, ie8g, 77), QColor(77, 77, 77)},
        {"24 bits", rgb, QColor(0, 0, 200)},
        {"32 bits", argb, QColor(255, 0, 255)},
    };
    for (const auto& c : cases) {
        TImageEnView view;
        view.resize(100, 100);
        view.ViewIEBitmap() = c.bitmap;
        view.RefreshView();
        EXPECT_EQ(pixelOnScreen(view, 50, 70), c.shown) << c.name;
    }
}

TEST(TImageEnView, ShowsAPictureLargerThanItsDisplayReduced)
{
    // 3000 x 1000: red on the left half, blue on the right.
    TIEBitmap picture(3000, 1000, ie24RGB);
    for (int y = 0; y < 1000; ++y) {
        std::uint8_t* pixel = picture.RowPointer(y);
        for (int x = 0; x < 3000; ++x, pixel += 3) {
            // Each pixel is stored blue, green, red, so byte 2 is red and byte 0 blue.
            pixel[x < 1500 ? 2 : 0] = 255;
        }
    }
    TImageEnView view;
    view.resize(100, 100);
    view.ViewIEBitmap() = std::move(picture);
    view.RefreshView();
    EXPECT_EQ(pixelOnScreen(view, 25, 50), QColor(Qt::red));
    EXPECT_EQ(pixelOnScreen(view, 75, 50), QColor(Qt::blue));
    // The stored picture keeps its 3000-pixel width; only the display is reduced.
    EXPECT_EQ(view.ViewTBitmap().Width(), 3000);
}

TEST(TImageEnView, TwoFormsOfThePictureShareTheirPixels)
{
    TImageEnView view;
    view.ViewIEBitmap() = filled(2, 2, ie24RGB, 0x40);
    view.ViewIEBitmap().RowPointer(1)[3] = 0x99;
    // ViewTBitmap wraps the very TIEBitmap object, so a change made through one is seen through
    // the other.
    EXPECT_EQ(&view.ViewTBitmap().Pixels(), &view.ViewIEBitmap());
    EXPECT_EQ(view.ViewTBitmap().Pixels().RowPointer(1)[3], 0x99);
}

TEST(TImageEnView, ProcessorWorksOnThePictureInPlaceAndRedisplays)
{
    TImageEnView view;
    view.resize(100, 100);
    view.ViewIEBitmap() = filled(10, 10, ie24RGB, 200);
    view.RefreshView();
    TImageEnProc& processor = view.ViewProc();
    // ViewProc gives the same processor each time, attached to the view's bitmap, so its changes
    // land in the picture in place.
    EXPECT_EQ(&processor, &view.ViewProc());
    EXPECT_EQ(processor.AttachedBitmap(), &view.ViewIEBitmap());
    processor.AdjustBrightnessContrastSaturation(-50, 0, 0);
    const TColorBGR changed = view.ViewIEBitmap().PixelColor(5, 5);
    EXPECT_LT(changed.r, 200);
    // The screen shows the changed colour without a RefreshView, so the processor redraws on its
    // own.
    EXPECT_EQ(pixelOnScreen(view, 50, 50), QColor(changed.r, changed.g, changed.b));
}

TEST(TImageEnView, CopyIntoTheViewAlwaysGives24BitColour)
{
    // 0x40 is the bit pattern 01000000, so the first pixel is black and the second white; the
    // other six bits fall past the 2-pixel width.
    TIEBitmap oneBit = filled(2, 1, ie1g, 0x40); // black, white
    TIEBitmap withAlpha = filled(2, 1, ie32RGB, 0);
    withAlpha.RowPointer(0)[4] = 10;
    withAlpha.RowPointer(0)[7] = 255; // second pixel opaque blue 10, first fully transparent
    TImageEnView view;
    AssignFromTBitmap(view.ViewIEBitmap(), TBitmap(oneBit));
    EXPECT_EQ(view.ViewIEBitmap().PixelFormatOfBitmap(), ie24RGB);
    EXPECT_EQ(view.ViewIEBitmap().PixelColor(1, 0), MakeColorBGR(255, 255, 255));
    AssignFromTBitmap(view.ViewIEBitmap(), TBitmap(withAlpha));
    EXPECT_EQ(view.ViewIEBitmap().PixelFormatOfBitmap(), ie24RGB);
    // The fully transparent pixel becomes 128 gray while the opaque one keeps its colour, so the
    // alpha byte is not simply dropped.
    EXPECT_EQ(view.ViewIEBitmap().PixelColor(0, 0), MakeColorBGR(128, 128, 128));
    EXPECT_EQ(view.ViewIEBitmap().PixelColor(1, 0), MakeColorBGR(0, 0, 10));
    // Copying the view's own TBitmap back into the bitmap it shares pixels with must leave the
    // colours intact.
    AssignFromTBitmap(view.ViewIEBitmap(), view.ViewTBitmap());
    EXPECT_EQ(view.ViewIEBitmap().PixelColor(1, 0), MakeColorBGR(0, 0, 10));
}

TEST(TImageEnView, LoadsAFileAndShowsIt)
{
    TestSupport::SandboxTree tree;
    tree.add("red.bmp", TestSupport::EncodeBmp(TestSupport::Filled(30, 20, 0xFF0000)));
    // The bytes "junk" are not a BMP, so loading this file must fail.
    tree.add("junk.bmp", "junk");
    TImageEnView view;
    view.resize(100, 100);
    EXPECT_TRUE(view.ViewIO().LoadImageFile(tree.path("red.bmp")));
    EXPECT_EQ(view.ViewTBitmap().Width(), 30);
    EXPECT_EQ(pixelOnScreen(view, 50, 50), QColor(Qt::red));
    EXPECT_FALSE(view.ViewIO().LoadImageFile(tree.path("junk.bmp")));
    // A failed load leaves the view with no picture rather than the red one loaded before.
    EXPECT_TRUE(view.HasNoImage());
}

TEST(TImageEnView, ProcessorPutsThePictureOnTheClipboard)
{
    TImageEnView view;
    view.ViewIEBitmap() = filled(3, 2, ie24RGB, 0x20);
    EXPECT_TRUE(CopyImageToClipboard(view.ViewProc()));
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(3, 2));
    EXPECT_EQ(copied.pixelColor(2, 1), QColor(0x20, 0x20, 0x20));
    // A freshly made processor, not attached to a view, has nothing to copy and returns false.
    EXPECT_FALSE(CopyImageToClipboard(TImageEnProc()));
}

TEST(TImageEnMView, NeverShowsEvenInsideAShownWindow)
{
    QWidget window;
    TImageEnMView store(&window);
    window.show();
    store.show();
    // Even after the window and the store are both shown, isVisible stays false.
    EXPECT_FALSE(store.isVisible());
}
