/*
 * Checks that a TPanel stops mouse presses on its own area and on its child labels from reaching
 * the window, and that a TLabel emits Click only for a left button pressed and released over it.
 * CountingWindow counts the presses that reach it, and each test shows it and waits for exposure
 * before sending mouse events.
 */
#include "controls/TPanel.h"
#include "controls/TLabel.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window that counts the presses that reach it.
class CountingWindow : public QWidget {
  public:
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

} // namespace

TEST(Panel, TakesThePointersEventsOverItsAreaAndItsLabels)
{
    CountingWindow window;
    window.resize(200, 200);
    auto* panel = new TPanel(&window);
    panel->setGeometry(10, 10, 100, 100);
    auto* label = new QLabel("text", panel);
    label->setGeometry(5, 5, 50, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // (80, 80) is inside the panel's 100 by 100 area but clear of the label, which covers 5 to 55
    // across and 5 to 25 down.
    QTest::mousePress(panel, Qt::RightButton, {}, QPoint(80, 80));
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(window.presses, 0);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(window.presses, 1);
}

TEST(Label, ReportsALeftClickReleasedOverIt)
{
    CountingWindow window;
    window.resize(200, 200);
    auto* label = new TLabel(&window);
    label->setGeometry(10, 10, 100, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(label, &TLabel::Click);

    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    // x = 150 lies past the label's 100-pixel width, so this release ends outside it and must not
    // count as a click.
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(window.presses, 0);
}
