#include "ComparisonsAhead.h"

#include "application/BackgroundWork.h"

#include <algorithm>

namespace {

enum : unsigned char { Open, Taken, Made };

} // namespace

// What the pool's tasks share with the loop. Each decision is made once, by whoever takes it
// first: a task working through its run, or the loop when it needs one that no task has taken.
struct ComparisonsAhead::Shared {
    std::vector<std::size_t> candidates;
    TDecide decide;
    std::size_t runLength = 1;
    std::vector<char> decisions;
    std::unique_ptr<std::atomic<unsigned char>[]> states;
    std::unique_ptr<std::atomic<bool>[]> runEnded;
    std::atomic<bool> cancelled{false};

    std::size_t Runs() const { return (candidates.size() + runLength - 1) / runLength; }

    bool Take(std::size_t k)
    {
        unsigned char open = Open;
        return states[k].compare_exchange_strong(open, Taken);
    }

    void Make(std::size_t k)
    {
        decisions[k] = decide(candidates[k]) ? 1 : 0;
        states[k] = Made;
        states[k].notify_all();
    }

    void MakeRun(std::size_t run)
    {
        const std::size_t end = std::min(candidates.size(), (run + 1) * runLength);
        for (std::size_t k = run * runLength; k < end && !cancelled; ++k) {
            if (Take(k)) {
                Make(k);
            }
        }
        runEnded[run] = true;
        runEnded[run].notify_all();
    }
};

ComparisonsAhead::ComparisonsAhead(std::vector<std::size_t> candidates, TDecide decide,
                                   std::size_t runLength)
    : shared_(std::make_shared<Shared>())
{
    Shared& shared = *shared_;
    shared.candidates = std::move(candidates);
    shared.decide = std::move(decide);
    shared.runLength = std::max<std::size_t>(runLength, 1);
    shared.decisions.assign(shared.candidates.size(), 0);
    shared.states = std::make_unique<std::atomic<unsigned char>[]>(shared.candidates.size());
    shared.runEnded = std::make_unique<std::atomic<bool>[]>(shared.Runs());
    for (std::size_t run = 0; run < shared.Runs(); ++run) {
        StartBackgroundWork([shared = shared_, run] { shared->MakeRun(run); });
    }
}

ComparisonsAhead::~ComparisonsAhead()
{
    Finish();
}

void ComparisonsAhead::Finish()
{
    Shared& shared = *shared_;
    shared.cancelled = true;
    for (std::size_t run = 0; run < shared.Runs(); ++run) {
        shared.runEnded[run].wait(false);
    }
}

bool ComparisonsAhead::Decision(std::size_t candidate)
{
    Shared& shared = *shared_;
    while (shared.candidates[next_] != candidate) {
        ++next_;
    }
    // Rather than wait for a run that has not reached it, the loop makes the decision itself.
    if (shared.Take(next_)) {
        shared.Make(next_);
    }
    shared.states[next_].wait(Taken);
    return shared.decisions[next_] != 0;
}
