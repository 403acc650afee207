#include "imaging/TImageEnView.h"
#include "imaging/TImageEnMView.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

QColor pixelOnScreen(TImageEnView& view, int x, int y)
{
    return view.grab().toImage().pixelColor(x, y);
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
    EXPECT_NE(pixelOnScreen(view, 1, 1), pixelOnScreen(view, 9, 1));
    EXPECT_EQ(pixelOnScreen(view, 1, 1), pixelOnScreen(view, 9, 9));
}

TEST(TImageEnView, BlankedOrClearedViewStaysEmpty)
{
    TImageEnView view;
    view.FillWithBackground();
    EXPECT_TRUE(view.HasNoImage());
    view.ResetImage();
    view.RefreshView();
    EXPECT_TRUE(view.HasNoImage());
}

TEST(TImageEnMView, NeverShowsEvenInsideAShownWindow)
{
    QWidget window;
    TImageEnMView store(&window);
    window.show();
    store.show();
    EXPECT_FALSE(store.isVisible());
    EXPECT_EQ(store.ThumbnailCount(), 0);
}
