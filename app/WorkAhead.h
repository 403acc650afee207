#pragma once

#include "application/Application.h"
#include "application/BackgroundWork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

// Results 0..count-1 of a search's step, made ahead on the background pool in runs of a few
// while the search's loop takes them one after another, pumping and committing as it goes.
// Each result is made once, by whoever takes it first: a task working through its run, or,
// when the loop needs one that no task has taken yet, the loop itself or a thread beside the
// window, so the loop never waits longer than one result, and serves the window while it
// waits. The results must depend only on their index, never on who makes them or in which
// order.
template <class Result> class WorkAhead {
  public:
    using TMake = std::function<Result(std::size_t k)>;
    // A making in two parts, for a result that may take long: reading what result k is made
    // from (what the search owns and may change once the work has ended), which gives the
    // making of the result from what was read alone. Once the work has ended, a making past
    // its reading is not waited for: it is given up (WorkStop) and its result dropped.
    using TMakeFromRead = std::function<Result()>;
    using TRead = std::function<TMakeFromRead(std::size_t k)>;
    // Who makes a result that the loop needs before any task has begun it: the loop, when a
    // result is short beside a pump; a thread beside the window at the window's priority, while
    // the loop serves the window, when one result may take longer than the window may wait.
    enum class Unbegun { MadeByTheLoop, MadeBesideWindow };

    WorkAhead(std::size_t count, TMake make, std::size_t runLength,
              Unbegun unbegun = Unbegun::MadeByTheLoop)
        : WorkAhead(count, runLength, unbegun, std::move(make), TRead())
    {
    }
    WorkAhead(std::size_t count, TRead read, std::size_t runLength,
              Unbegun unbegun = Unbegun::MadeByTheLoop)
        : WorkAhead(count, runLength, unbegun, TMake(), std::move(read))
    {
    }
    ~WorkAhead() { Finish(); }
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    // Whether result k is made, so that taking it waits for nothing.
    bool Ready(std::size_t k) const
    {
        return shared_->states[k].load(std::memory_order_acquire) == Made;
    }

    // Result k, handed over once.
    Result Take(std::size_t k)
    {
        return *TakeUnlessGivenUp(k, [] { return false; });
    }

    // The same, unless givenUp, asked while the window is served during the wait, says that
    // the result is no longer wanted: then nothing, at once, and result k is never to be taken.
    std::optional<Result> TakeUnlessGivenUp(std::size_t k, const std::function<bool()>& givenUp)
    {
        Shared& shared = *shared_;
        // Most results are made by the time the loop asks: a plain read settles those.
        if (shared.states[k].load(std::memory_order_acquire) != Made && shared.Claim(k)) {
            if (unbegun_ == Unbegun::MadeBesideWindow) {
                madeBesideWindow_.push_back(k);
                StartWorkBesideWindow([shared = shared_, k] {
                    const WorkStopScope stop(shared->stop.get_token());
                    shared->Make(k);
                });
            } else {
                shared.Make(k);
            }
        }
        // A task of the pool is making it: the pool's threads run at a lower priority and may
        // be kept from running by a busy machine, so the window is served meanwhile.
        while (shared.states[k].load(std::memory_order_acquire) != Made) {
            WaitStep();
            if (givenUp()) {
                return std::nullopt;
            }
        }
        return std::move(*shared.results[k]);
    }

    // Ends the work: no result is begun from now on, and the call waits only for those being
    // made, serving the window meanwhile, or, for a making in two parts, being read. Called
    // before the search lets go of what the results are made from. A task that has no result
    // left to make is not waited for: a thread of the pool's lower priority may be kept from
    // finishing its run for long on a busy machine, and it touches only what it shares with
    // the loop.
    void Finish()
    {
        Shared& shared = *shared_;
        shared.cancelled = true;
        shared.stop.request_stop();
        for (std::size_t run = 0; run < shared.Runs(); ++run) {
            unsigned char pending = RunPending;
            if (shared.runs[run].compare_exchange_strong(pending, RunEnded) ||
                pending == RunEnded) {
                continue;
            }
            const std::size_t end = std::min(shared.size, (run + 1) * shared.runLength);
            for (std::size_t k = run * shared.runLength; k < end; ++k) {
                unsigned char open = Open;
                if (!shared.states[k].compare_exchange_strong(open, Dropped)) {
                    WaitWhileClaimed(k);
                }
            }
        }
        for (const std::size_t k : madeBesideWindow_) {
            WaitWhileClaimed(k);
        }
    }

  private:
    WorkAhead(std::size_t count, std::size_t runLength, Unbegun unbegun, TMake make, TRead read)
        : shared_(std::make_shared<Shared>(count, std::move(make), std::move(read), runLength)),
          unbegun_(unbegun)
    {
        // A few tasks that take the runs in turn: a start on the pool costs far more than a
        // look at a counter, and each start is a lock shared with threads that a busy machine
        // may keep from running while they hold it.
        const std::size_t tasks = std::min(shared_->Runs(), BackgroundThreads());
        for (std::size_t task = 0; task < tasks; ++task) {
            StartBackgroundWork([shared = shared_] { shared->MakeRuns(); });
        }
    }

    // Claimed: being made, or for a making in two parts, being read; Detached: being made from
    // what was read; Dropped: never to be made, once the work has ended.
    enum : unsigned char { Open, Claimed, Detached, Made, Dropped };
    // One look at a result that a task is making: the window is served, then the thread
    // sleeps a little, short beside a result, long beside a look. Sleeping, not yielding: on a
    // busy machine a thread that keeps the processor loses its turn for far longer than a pump.
    static void WaitStep()
    {
        ServeWindowWhileWaiting();
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    void WaitWhileClaimed(std::size_t k)
    {
        while (shared_->states[k].load(std::memory_order_acquire) == Claimed) {
            WaitStep();
        }
    }
    enum : unsigned char { RunPending, RunUnderWay, RunEnded };

    // What the pool's tasks share with the loop; it outlives whichever of them ends last.
    struct Shared {
        Shared(std::size_t count, TMake makeResult, TRead readResult, std::size_t length)
            : make(std::move(makeResult)), read(std::move(readResult)),
              runLength(std::max<std::size_t>(length, 1)),
              results(std::make_unique<std::optional<Result>[]>(count)),
              states(std::make_unique<std::atomic<unsigned char>[]>(count)),
              runs(std::make_unique<std::atomic<unsigned char>[]>((count + runLength - 1) /
                                                                  runLength)),
              size(count)
        {
        }

        std::size_t Runs() const { return (size + runLength - 1) / runLength; }

        bool Claim(std::size_t k)
        {
            unsigned char open = Open;
            return states[k].compare_exchange_strong(open, Claimed);
        }

        void Make(std::size_t k)
        {
            if (read) {
                const TMakeFromRead makeFromRead = read(k);
                states[k] = Detached;
                results[k] = makeFromRead();
            } else {
                results[k] = make(k);
            }
            states[k] = Made;
        }

        void MakeRuns()
        {
            const WorkStopScope stopWhenFinished(stop.get_token());
            for (std::size_t run = nextRun++; run < Runs() && !cancelled; run = nextRun++) {
                MakeRun(run);
            }
        }

        void MakeRun(std::size_t run)
        {
            unsigned char pending = RunPending;
            if (!runs[run].compare_exchange_strong(pending, RunUnderWay)) {
                return;
            }
            const std::size_t end = std::min(size, (run + 1) * runLength);
            for (std::size_t k = run * runLength; k < end && !cancelled; ++k) {
                if (Claim(k)) {
                    Make(k);
                }
            }
            runs[run] = RunEnded;
        }

        TMake make;
        TRead read;
        std::size_t runLength;
        std::unique_ptr<std::optional<Result>[]> results;
        std::unique_ptr<std::atomic<unsigned char>[]> states;
        std::unique_ptr<std::atomic<unsigned char>[]> runs;
        std::size_t size;
        std::atomic<bool> cancelled{false};
        // Requested when the work ends, for the makings under way.
        std::stop_source stop;
        std::atomic<std::size_t> nextRun{0};
    };

    std::shared_ptr<Shared> shared_;
    Unbegun unbegun_;
    // The results that the loop handed to a thread beside the window, outside the runs.
    std::vector<std::size_t> madeBesideWindow_;
};
