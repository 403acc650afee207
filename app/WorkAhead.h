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
#include <thread>
#include <utility>

// Results 0..count-1 of a search's step, made ahead on the background pool in runs of a few
// while the search's loop takes them one after another, pumping and committing as it goes.
// Each result is made once, by whoever takes it first: a task working through its run, or the
// loop itself when it needs one that no task has taken yet, so the loop never waits longer
// than one result, and serves the window while it waits. The results must depend only on their
// index, never on who makes them or in which order.
template <class Result> class WorkAhead {
  public:
    using TMake = std::function<Result(std::size_t k)>;

    WorkAhead(std::size_t count, TMake make, std::size_t runLength)
        : shared_(std::make_shared<Shared>(count, std::move(make), runLength))
    {
        for (std::size_t run = 0; run < shared_->Runs(); ++run) {
            StartBackgroundWork([shared = shared_, run] { shared->MakeRun(run); });
        }
    }
    ~WorkAhead() { Finish(); }
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    // Result k, handed over once.
    Result Take(std::size_t k)
    {
        Shared& shared = *shared_;
        // Most results are made by the time the loop asks: a plain read settles those.
        if (shared.states[k].load(std::memory_order_acquire) != Made && shared.Claim(k)) {
            shared.Make(k);
        }
        // A task of the pool is making it: the pool's threads run at a lower priority and may
        // be kept from running by a busy machine, so the window is served meanwhile.
        while (shared.states[k].load(std::memory_order_acquire) != Made) {
            ServeWindowWhileWaiting();
            std::this_thread::sleep_for(WaitStep);
        }
        return std::move(*shared.results[k]);
    }

    // Ends the work: no result is begun from now on, and the call waits only for those being
    // made. Called before the search lets go of what the results are made from. A task that
    // has no result left to make is not waited for: a thread of the pool's lower priority may
    // be kept from finishing its run for long on a busy machine, and it touches only what it
    // shares with the loop.
    void Finish()
    {
        Shared& shared = *shared_;
        shared.cancelled = true;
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
                    while (shared.states[k].load(std::memory_order_acquire) == Claimed) {
                        std::this_thread::sleep_for(WaitStep);
                    }
                }
            }
        }
    }

  private:
    // Dropped: never to be made, once the work has ended.
    enum : unsigned char { Open, Claimed, Made, Dropped };
    // How long the loop sleeps between two looks at a result that a task is making: short
    // beside a result, long beside a look.
    static constexpr std::chrono::microseconds WaitStep{50};
    enum : unsigned char { RunPending, RunUnderWay, RunEnded };

    // What the pool's tasks share with the loop; it outlives whichever of them ends last.
    struct Shared {
        Shared(std::size_t count, TMake makeResult, std::size_t length)
            : make(std::move(makeResult)), runLength(std::max<std::size_t>(length, 1)),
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
            results[k] = make(k);
            states[k] = Made;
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
        std::size_t runLength;
        std::unique_ptr<std::optional<Result>[]> results;
        std::unique_ptr<std::atomic<unsigned char>[]> states;
        std::unique_ptr<std::atomic<unsigned char>[]> runs;
        std::size_t size;
        std::atomic<bool> cancelled{false};
    };

    std::shared_ptr<Shared> shared_;
};
