/*
 * Checks how WorkAhead makes results by index, possibly ahead of time on other threads. The tests
 * cover where a result that no task has begun gets made, that a result given up is not waited for
 * at Finish, that Finish stops a making under way, and that a waiting take keeps asking its
 * give-up test. BackgroundPoolHeld fills the background pool so that no pool task can begin a
 * result. HeldMaking supplies a making that spins until the test releases it or, when it heeds it,
 * until its stop token fires.
 */
#include "WorkAhead.h"

#include "application/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <future>
#include <mutex>
#include <optional>
#include <stop_token>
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
        // All the tasks wait on one shared state. A std::future cannot serve here because it can
        // be got only once and is move-only, while a shared_future can be copied into every task.
        const std::shared_future<void> released = release_.get_future().share();
        // Starts one waiting task for each thread that BackgroundThreads reports, which keeps
        // every one of those threads busy.
        for (std::size_t k = 0; k < BackgroundThreads(); ++k) {
            StartBackgroundWork([released] { released.wait(); });
        }
    }
    // Setting the value wakes every waiting task, which frees the pool.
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
            // It is declared before results, so results is destroyed first and the pool stays held
            // for the whole life of results.
            const BackgroundPoolHeld held;
            Results results(
                Count,
                [&](std::size_t k) {
                    // The lock orders writes made on other threads before the reads that follow
                    // the block.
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
            // Under MadeByTheLoop each result is made on the taking thread; under MadeBesideWindow
            // each is made on some other thread.
            EXPECT_EQ(makers[k] == std::this_thread::get_id(), byTheLoop) << k;
        }
    }
}

// A result made in two parts, whose making from what was read goes on until the test releases
// it or, when it heeds it, its work is given up.
class HeldMaking {
  public:
    using Results = WorkAhead<int>;

    explicit HeldMaking(bool heedsStop) : heedsStop_(heedsStop) {}

    Results::TRead Read()
    {
        return [this](std::size_t) -> Results::TMakeFromRead {
            return [this] {
                const std::stop_token stop = WorkStop();
                begun_ = true;
                // A making that does not heed stop spins here until Release, which the give-up
                // test relies on.
                while (!released_ && !(heedsStop_ && stop.stop_requested())) {
                    std::this_thread::yield();
                }
                ended_ = true;
                return 7;
            };
        };
    }
    bool Begun() const { return begun_; }
    bool Ended() const { return ended_; }
    void Release() { released_ = true; }
    void WaitUntil(const std::atomic<bool>& state) const
    {
        while (!state) {
            std::this_thread::yield();
        }
    }
    void WaitUntilBegun() const { WaitUntil(begun_); }
    void WaitUntilEnded() const { WaitUntil(ended_); }

  private:
    bool heedsStop_;
    std::atomic<bool> begun_{false};
    std::atomic<bool> released_{false};
    std::atomic<bool> ended_{false};
};

TEST(WorkAhead, AResultGivenUpIsNotWaitedForWhenTheWorkEnds)
{
    // Made by a task of the pool, and by a thread beside the window when the pool is held.
    for (const bool poolHeld : {false, true}) {
        SCOPED_TRACE(poolHeld);
        HeldMaking making(false);
        {
            std::optional<BackgroundPoolHeld> held;
            if (poolHeld) {
                // With the pool held, the result can only be made beside the window.
                held.emplace();
            }
            HeldMaking::Results results(1, making.Read(), 1,
                                        HeldMaking::Results::Unbegun::MadeBesideWindow);
            // The test gives up as soon as the making has begun, so nothing is taken.
            EXPECT_FALSE(results.TakeUnlessGivenUp(0, [&making] { return making.Begun(); }));
            results.Finish();
            // Finish has returned while the making still spins.
            EXPECT_FALSE(making.Ended());
        }
        // The making holds a pointer to making, so the making is released and waited for, together
        // with the work beside the window, before making goes.
        making.Release();
        making.WaitUntilEnded();
        WaitForWorkBesideWindow();
    }
}

TEST(WorkAhead, AMakingUnderWayIsStoppedWhenTheWorkEnds)
{
    HeldMaking making(true);
    HeldMaking::Results results(1, making.Read(), 1);
    making.WaitUntilBegun();
    // Finish must raise the stop that the making heeds; otherwise WaitUntilEnded never returns.
    results.Finish();
    making.WaitUntilEnded();
}

TEST(WorkAhead, AResultMadeWhileTheLoopWaitsIsTakenUnlessGivenUp)
{
    HeldMaking making(true);
    HeldMaking::Results results(1, making.Read(), 1);
    making.WaitUntilBegun();
    int looks = 0;
    // The test never gives up, and its second look releases the making, so the take gets 7.
    const std::optional<int> taken = results.TakeUnlessGivenUp(0, [&] {
        if (++looks == 2) {
            making.Release();
        }
        return false;
    });
    EXPECT_EQ(taken, 7);
    // Two or more looks show that the give-up test is asked again while the take waits.
    EXPECT_GE(looks, 2);
}

} // namespace
