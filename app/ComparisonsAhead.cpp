/*
 * Hands out one reference's match decisions over a list of candidates in list order. The
 * constructor wraps decide so that WorkAhead computes decisions by position in candidates_, in
 * runs of runLength. next_ marks the current position and taken_ caches its decision. Decision
 * takes one at a time, while SettleDifferences skips over differing candidates in one go. Both
 * only move forward, so candidates must be asked in increasing order.
 */
#include "ComparisonsAhead.h"

namespace {

// How many decisions already made are taken between two looks at pause: far less than a pump
// beside the look's cost.
constexpr std::size_t DecisionsBetweenLooks = 256;

} // namespace

ComparisonsAhead::ComparisonsAhead(std::vector<std::size_t> candidates, const TDecide& decide,
                                   std::size_t runLength)
    : candidates_(std::move(candidates)),
      decisions_(
          candidates_.size(), [this, decide](std::size_t k) { return decide(candidates_[k]); },
          runLength)
{
}

void ComparisonsAhead::MoveTo(std::size_t candidate)
{
    while (next_ < candidates_.size() && candidates_[next_] < candidate) {
        ++next_;
        // Each step drops the cached decision, which belonged to the old position.
        taken_.reset();
    }
}

bool ComparisonsAhead::Decision(std::size_t candidate)
{
    MoveTo(candidate);
    if (!taken_) {
        taken_ = decisions_.Take(next_);
    }
    return *taken_;
}

ComparisonsAhead::Settled ComparisonsAhead::SettleDifferences(std::size_t from, std::size_t end,
                                                              const std::function<bool()>& pause)
{
    MoveTo(from);
    std::optional<std::size_t> lastDiffering;
    for (std::size_t taken = 0; next_ < candidates_.size(); ++next_, taken_.reset()) {
        if (!taken_) {
            // Pause is asked whenever a decision is not ready, and otherwise at every 256th ready
            // one taken. With 600 ready decisions, it is asked at the 256th and the 512th.
            const bool look = !decisions_.Ready(next_) || ++taken % DecisionsBetweenLooks == 0;
            if (look && pause()) {
                // Stops before taking, leaving next at the unsettled candidate so the caller can
                // resume there.
                return {candidates_[next_], lastDiffering};
            }
            taken_ = decisions_.Take(next_);
        }
        if (*taken_) {
            return {candidates_[next_], lastDiffering};
        }
        lastDiffering = candidates_[next_];
    }
    // With no candidate left, the caller's end is returned as next.
    return {end, lastDiffering};
}
