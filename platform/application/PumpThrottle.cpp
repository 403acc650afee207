#include "application/PumpThrottle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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
            QTimer::singleShot(FrameMilliseconds - lastRedraw_.elapsed(), this,
                               [this] { release(); });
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

void PumpThrottle::ProcessEvents()
{
    // Owned by the application object, so it goes with it.
    static QPointer<RedrawGate> gate;
    static QElapsedTimer lastPass;
    if (!gate) {
        gate = new RedrawGate;
    }
    gate->insidePump = true;
    if (!lastPass.isValid() || lastPass.elapsed() >= PassMilliseconds) {
        QCoreApplication::processEvents();
        lastPass.start();
    } else {
        QCoreApplication::sendPostedEvents();
    }
    gate->insidePump = false;
}
