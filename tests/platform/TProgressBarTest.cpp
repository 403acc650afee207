/*
 * Checks that TProgressBar takes each value at once and signals every change with updates left on,
 * draws the latest value on a later redraw, and has text only while it shows it. DrawnBar records
 * the value at each paint.
 */
#include "controls/TProgressBar.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Remembers the value it last drew.
class DrawnBar : public TProgressBar {
  public:
    // -1 lies outside any range used here, so it means nothing has been drawn yet.
    int drawn = -1;

  protected:
    void paintEvent(QPaintEvent* event) override
    {
        drawn = value();
        TProgressBar::paintEvent(event);
    }
};

} // namespace

TEST(ProgressBar, TakesEachValueAtOnceAndDrawsItWithTheNextRedraw)
{
    DrawnBar bar;
    bar.setRange(0, 1000);
    bar.resize(300, 20);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy changes(&bar, &QProgressBar::valueChanged);
    for (int value = 1; value <= 1000; ++value) {
        bar.setValue(value);
        EXPECT_EQ(bar.value(), value);
    }
    EXPECT_EQ(changes.count(), 1000);
    EXPECT_TRUE(bar.updatesEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.drawn == 1000; }));
}

TEST(ProgressBar, HasTextOnlyWhileItShowsIt)
{
    TProgressBar bar;
    bar.setRange(0, 4);
    bar.setValue(1);
    // Value 1 in the range 0 to 4 is a quarter of the way.
    EXPECT_EQ(bar.text(), QStringLiteral("25%"));
    bar.setTextVisible(false);
    EXPECT_EQ(bar.text(), QString());
}
