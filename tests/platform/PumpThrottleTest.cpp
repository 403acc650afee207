/*
 * Tests ProcessPendingMessages. Pumped in a tight loop, it must repaint far less often than it is
 * called, yet the last change must still be drawn once the event loop runs. Queued calls must be
 * handled at every pump, and a timer must fire even when pumping outpaces a full pass.
 */
#include "application/Application.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Counts its redraws and remembers the last value it drew.
class CountingWidget : public QWidget {
  public:
    int value = 0;
    int drawn = -1;
    int redraws = 0;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        ++redraws;
        drawn = value;
    }
};

} // namespace

TEST(ProcessPendingMessages, RedrawsLessOftenThanItPumpsYetDrawsTheLastChange)
{
    CountingWidget widget;
    widget.resize(50, 50);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTest::qWait(30);
    // Paints caused by showing the window are left out, so only the loop's paints are counted.
    const int before = widget.redraws;

    constexpr int Pumps = 1000;
    for (int pump = 1; pump <= Pumps; ++pump) {
        widget.value = pump;
        widget.update();
        ProcessPendingMessages();
    }
    // Fewer than 500 paints for 1000 pumps means most pumps hold their paint back.
    EXPECT_LT(widget.redraws - before, Pumps / 2);
    // The change held back by the last pump is drawn once the event loop runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.drawn == Pumps; }));
}

TEST(ProcessPendingMessages, HandlesOtherEventsAtEveryPump)
{
    QWidget widget;
    int delivered = 0;
    for (int pump = 0; pump < 50; ++pump) {
        QMetaObject::invokeMethod(
            &widget, [&] { ++delivered; }, Qt::QueuedConnection);
        ProcessPendingMessages();
        // Every pump must deliver the call queued just before it, not only some of the pumps.
        EXPECT_EQ(delivered, pump + 1);
    }
}

TEST(ProcessPendingMessages, RunsTimersEvenWhenPumpedFasterThanAFullPassIsDue)
{
    bool fired = false;
    QTimer::singleShot(1, [&] { fired = true; });
    QElapsedTimer pumping;
    pumping.start();
    while (!fired && pumping.elapsed() < 10000) {
        ProcessPendingMessages();
    }
    EXPECT_TRUE(fired);
}
