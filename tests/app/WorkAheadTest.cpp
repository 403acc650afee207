#include "WorkAhead.h"

#include "application/BackgroundWork.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Results = WorkAhead<std::size_t>;

// Every thread of the background pool held until the object goes, so that no task of the
// pool begins a result meanwhile.
class BackgroundPoolHeld {
  public:
    BackgroundPoolHeld()
    {
        const std::shared_future<void> released = release_.get_future().share();
        for (std::size_t k = 0; k < BackgroundThreads(); ++k) {
            StartBackgroundWork([released] { released.wait(); });
        }
    }
    ~BackgroundPoolHeld() { release_.set_value(); }
    BackgroundPoolHeld(const BackgroundPoolHeld&) = delete;
    BackgroundPoolHeld& operator=(const BackgroundPoolHeld&) = delete;

  private:
    std::promise<void> release_;
};

TEST(WorkAhead, ResultNoTaskHasBegunIsMadeWhereItsKindSays)
{
    constexpr std::size_t Count = 6;
    for (const Results::Unbegun unbegun :
         {Results::Unbegun::MadeByTheLoop, Results::Unbegun::MadeBesideWindow}) {
        const bool byTheLoop = unbegun == Results::Unbegun::MadeByTheLoop;
        std::mutex mutex;
        std::vector<std::thread::id> makers(Count);
        {
            const BackgroundPoolHeld held;
            Results results(
                Count,
                [&](std::size_t k) {
                    const std::lock_guard lock(mutex);
                    makers[k] = std::this_thread::get_id();
                    return k * k;
                },
                2, unbegun);
            for (std::size_t k = 0; k < Count; ++k) {
                EXPECT_EQ(results.Take(k), k * k) << byTheLoop;
            }
        }
        for (std::size_t k = 0; k < Count; ++k) {
            EXPECT_EQ(makers[k] == std::this_thread::get_id(), byTheLoop) << k;
        }
    }
}

} // namespace
