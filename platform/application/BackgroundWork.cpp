#include "application/BackgroundWork.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// How much lower the pool's threads run than the user-interface thread; on Linux each thread
// has a niceness of its own. Low enough that the window's thread wins a processor they contend
// for, not so low that a busy machine keeps a pool thread off the processor for long while it
// holds what the window's thread waits for: a result being made, or the memory allocator's
// lock.
constexpr int BackgroundNiceness = 5;

void LowerThisThreadOnce()
{
    thread_local bool lowered = false;
    if (!lowered) {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), BackgroundNiceness);
        lowered = true;
    }
}

thread_local std::stop_token threadWorkStop;

// Owned by the application object, so it goes with it, once its tasks have ended.
QThreadPool& ApplicationPool(QPointer<QThreadPool>& pool)
{
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
    }
    return *pool;
}

// A pool of our own: Qt's global pool also runs the slices of its own image scaling, and a
// redraw would wait for every search task queued before them.
QThreadPool& BackgroundPool()
{
    static QPointer<QThreadPool> pool;
    return ApplicationPool(pool);
}

// Apart from the background pool, whose threads are lowered once and for good.
QThreadPool& PoolBesideWindow()
{
    static QPointer<QThreadPool> pool;
    return ApplicationPool(pool);
}

} // namespace

void StartBackgroundWork(std::function<void()> work)
{
    BackgroundPool().start([work = std::move(work)] {
        LowerThisThreadOnce();
        work();
    });
}

std::size_t BackgroundThreads()
{
    return static_cast<std::size_t>(std::max(BackgroundPool().maxThreadCount(), 1));
}

void StartWorkBesideWindow(std::function<void()> work)
{
    PoolBesideWindow().start(std::move(work));
}

void WaitForWorkBesideWindow()
{
    PoolBesideWindow().waitForDone();
}

std::stop_token WorkStop()
{
    return threadWorkStop;
}

WorkStopScope::WorkStopScope(std::stop_token stop)
    : outer_(std::exchange(threadWorkStop, std::move(stop)))
{
}

WorkStopScope::~WorkStopScope()
{
    threadWorkStop = std::move(outer_);
}
