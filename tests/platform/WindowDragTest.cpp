/*
 * Checks WindowDrag, which moves a window while the pointer is dragged over its title panel.
 * TitledWindow wires the panel's MouseDown, MouseMove and MouseUp signals to the drag. The tests
 * press, move and release with QTest, then read the window's position and the drag's fields.
 */
#include "application/WindowDrag.h"
#include "controls/TLMDPanelFill.h"
#include "controls/TLMDSpeedButton.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window dragged by its title panel, which holds a caption label and a button.
struct TitledWindow {
    QWidget window;
    // Members initialise in declaration order, so window exists before title. The title, caption
    // and button are owned through their Qt parents.
    TLMDPanelFill* title = new TLMDPanelFill(&window);
    QLabel* caption = new QLabel(QStringLiteral("Caption"), title);
    TLMDSpeedButton* button = new TLMDSpeedButton(title);
    WindowDrag drag;

    TitledWindow()
    {
        window.setGeometry(100, 100, 300, 200);
        title->setGeometry(0, 0, 300, 28);
        caption->setGeometry(4, 4, 100, 20);
        button->setGeometry(270, 0, 30, 28);
        QObject::connect(title, &TLMDPanelFill::MouseDown,
                         [this](int X, int Y) { drag.MouseDown(X, Y); });
        QObject::connect(title, &TLMDPanelFill::MouseMove,
                         [this](int X, int Y) { drag.MouseMove(window, X, Y); });
        QObject::connect(title, &TLMDPanelFill::MouseUp, [this](int, int) { drag.MouseUp(); });
        window.show();
    }
};

} // namespace

TEST(WindowDrag, MovesTheWindowByThePointersOffsetWhileAnyButtonIsDown)
{
    // Each button gets a fresh form. Positions are relative to the panel, which moves with the
    // window, so each move shifts the window by the pointer's offset from the press point. For
    // example, (170, 25) minus (150, 10) gives (20, 15); then (140, 5) adds (-10, -5).
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        TitledWindow form;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
        const QPoint start = form.window.pos();

        QTest::mousePress(form.title, button, {}, QPoint(150, 10));
        QTest::mouseMove(form.title, QPoint(170, 25));
        EXPECT_EQ(form.window.pos(), start + QPoint(20, 15));
        QTest::mouseMove(form.title, QPoint(140, 5));
        EXPECT_EQ(form.window.pos(), start + QPoint(10, 10));
        QTest::mouseRelease(form.title, button, {}, QPoint(140, 5));
        EXPECT_FALSE(form.drag.DragActive);
        QTest::mouseMove(form.title, QPoint(200, 20));
        EXPECT_EQ(form.window.pos(), start + QPoint(10, 10));
    }
}

TEST(WindowDrag, StartsFromTheCaptionButNotFromAButtonOnThePanel)
{
    TitledWindow form;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
    // A press on the button starts no drag. A press on the caption at (5, 5) reaches the panel as
    // (9, 9), because the caption sits at (4, 4).
    QTest::mousePress(form.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(form.drag.DragActive);
    QTest::mouseRelease(form.button, Qt::LeftButton, {}, QPoint(5, 5));

    QTest::mousePress(form.caption, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(form.drag.DragActive);
    EXPECT_EQ(form.drag.DragStartX, 9);
    EXPECT_EQ(form.drag.DragStartY, 9);
}

TEST(WindowDrag, MovesNothingWithoutAMouseDown)
{
    QWidget window;
    window.move(50, 60);
    // MouseMove can be called on a const WindowDrag. With no press before it, it leaves the window
    // where it was.
    const WindowDrag drag;
    drag.MouseMove(window, 30, 30);
    EXPECT_EQ(window.pos(), QPoint(50, 60));
}
