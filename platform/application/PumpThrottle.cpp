#include "application/PumpThrottle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

namespace {

constexpr qint64 FrameMilliseconds = 20;
constexpr qint64 PassMilliseconds = 4;

// Watches the redraw requests of the windows. Qt asks a window to redraw with one posted
// request and asks again only after that one was handled, so a request held back here
// and posted again later loses nothing drawn in between.
class RedrawGate : public QObject {
  public:
    RedrawGate() : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool insidePump = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest || !watched->isWidgetType()) {
            return false;
        }
        if (!insidePump || !lastRedraw_.isValid() || lastRedraw_.elapsed() >= FrameMilliseconds) {
            lastRedraw_.restart();
            return false;
        }
        hold(static_cast<QWidget*>(watched));
        return true;
    }

  private:
    void hold(QWidget* window)
    {
        held_.emplace_back(window);
        if (held_.size() == 1) {
            // Time has gone on since the check that held this redraw; on a busy machine the
            // frame may already be over, and a negative interval is refused.
            const qint64 left = std::max<qint64>(0, FrameMilliseconds - lastRedraw_.elapsed());
            QTimer::singleShot(left, this, [this] { release(); });
        }
    }

    void release()
    {
        for (const QPointer<QWidget>& window : held_) {
            if (window) {
                QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest),
                                            Qt::LowEventPriority);
            }
        }
        held_.clear();
        lastRedraw_.invalidate();
    }

    QElapsedTimer lastRedraw_;
    std::vector<QPointer<QWidget>> held_;
};

} // namespace

namespace {

using Clock = std::chrono::steady_clock;

// How long a loop of short steps may go without a pump: well under a frame, and a few ticks
// of the coarse clock at most.
constexpr std::int64_t DueNanoseconds = 2'000'000;
// How many looks at the coarse clock go to one at the fine clock: a loop looks far more often
// than it pumps.
constexpr unsigned LooksPerFineReading = 16;

std::optional<Clock::time_point> lastPump;
std::optional<Clock::time_point> lastPass;
Clock::duration longestGap{};
std::int64_t lastPumpCoarse = 0;

std::int64_t CoarseNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

void PumpThrottle::ProcessEvents(const std::function<void()>& beforePass)
{
    // Owned by the application object, so it goes with it.
    static QPointer<RedrawGate> gate;
    if (!gate) {
        gate = new RedrawGate;
    }
    // One reading of the clock serves both the pass and the gap.
    const Clock::time_point now = Clock::now();
    if (lastPump) {
        longestGap = std::max(longestGap, now - *lastPump);
    }
    lastPump = now;
    lastPumpCoarse = CoarseNanoseconds();
    gate->insidePump = true;
    if (!lastPass || now - *lastPass >= std::chrono::milliseconds(PassMilliseconds)) {
        if (beforePass) {
            beforePass();
        }
        QCoreApplication::processEvents();
        lastPass = Clock::now();
    } else {
        QCoreApplication::sendPostedEvents();
    }
    gate->insidePump = false;
}

bool PumpThrottle::Due()
{
    if (CoarseNanoseconds() - lastPumpCoarse >= DueNanoseconds) {
        return true;
    }
    // The coarse clock may lag the fine one by up to a hundred milliseconds on a busy machine,
    // which alone would hold the pumps back that long, so every few looks the fine clock,
    // which costs a few times more, has the last word.
    static unsigned looks = 0;
    return ++looks % LooksPerFineReading == 0 && DueByFineClock();
}

bool PumpThrottle::DueByFineClock()
{
    return !lastPump || Clock::now() - *lastPump >= std::chrono::nanoseconds(DueNanoseconds);
}

std::chrono::nanoseconds PumpThrottle::LongestGap()
{
    const Clock::duration sinceLastPump = lastPump ? Clock::now() - *lastPump : Clock::duration{};
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::max(longestGap, sinceLastPump));
}

void PumpThrottle::ResetLongestGap()
{
    lastPump = Clock::now();
    longestGap = {};
}
