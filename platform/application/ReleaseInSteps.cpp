#include "application/ReleaseInSteps.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace {

// Runs the slices handed over, one per pass, from a timer that fires at every pass of the
// event loop while any are left. Owned by the application object, so whatever is left when
// the program ends is freed with it.
class SlicedRelease : public QObject {
  public:
    SlicedRelease() : QObject(QCoreApplication::instance())
    {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { RunOneSlice(); });
    }

    void Add(std::function<bool()> slice)
    {
        slices_.push_back(std::move(slice));
        timer_.start();
    }

  private:
    void RunOneSlice()
    {
        if (!slices_.empty() && slices_.front()()) {
            slices_.pop_front();
        }
        if (slices_.empty()) {
            timer_.stop();
        }
    }

    QTimer timer_;
    std::deque<std::function<bool()>> slices_;
};

} // namespace

void ReleaseDetail::ReleaseBySlices(std::function<bool()> slice)
{
    static QPointer<SlicedRelease> release;
    if (!release) {
        release = new SlicedRelease;
    }
    release->Add(std::move(slice));
}
