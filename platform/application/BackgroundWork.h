#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stop_token>

// Runs work on the program's thread pool at a lower priority than the user-interface thread,
// so that heavy work on every core never holds up the pumps and the redraws of a search.
void StartBackgroundWork(std::function<void()> work);

// How many works of the pool run at once.
std::size_t BackgroundThreads();

// Lets go of data on the pool: a structure of many blocks, hundreds of megabytes handed back to
// the system page by page, takes far longer to free than the window may wait for a pump.
template <class Data> void FreeInBackground(std::unique_ptr<Data> data)
{
    if (data) {
        StartBackgroundWork(
            [shared = std::shared_ptr<Data>(std::move(data))]() mutable { shared.reset(); });
    }
}

// Runs work on a pool of its own at the user-interface thread's priority: work whose result
// the user waits to see, such as a preview, which a busy machine must hold up no longer than
// the window itself.
void StartWorkBesideWindow(std::function<void()> work);

// Whether the work that this thread runs has been given up by whoever started it: empty, never
// stopped, unless a WorkStopScope says otherwise. A load deep inside such work looks at it at
// its waits and its reads, so that work nobody wants any more lets go of what it holds at once
// instead of ending its job.
std::stop_token WorkStop();

// Makes stop the WorkStop of this thread while the object lives.
class WorkStopScope {
  public:
    explicit WorkStopScope(std::stop_token stop);
    ~WorkStopScope();
    WorkStopScope(const WorkStopScope&) = delete;
    WorkStopScope& operator=(const WorkStopScope&) = delete;

  private:
    std::stop_token outer_;
};

// Test seam: waits until no work started beside the window is under way, so that none of one
// test's work runs on into the next.
void WaitForWorkBesideWindow();
