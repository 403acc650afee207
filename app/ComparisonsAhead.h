#pragma once

#include "WorkAhead.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// How many comparisons a task of the pool works through at each strength: enough that a task
// is worth its start once the pictures are known to the engine.
constexpr std::size_t ComparisonRunLength(bool similar)
{
    return similar ? 64 : 1024;
}

// The match decisions of one reference against a list of candidates, made ahead on the
// background pool (WorkAhead) and taken in list order by the search's loop, one by one or many
// at once.
class ComparisonsAhead {
  public:
    using TDecide = std::function<bool(std::size_t candidate)>;

    ComparisonsAhead(std::vector<std::size_t> candidates, const TDecide& decide,
                     std::size_t runLength);

    // The decision for a candidate of the list, each asked after the one before it.
    bool Decision(std::size_t candidate);

    // Where taking decisions in one go stopped: at next, a candidate that matches or whose
    // decision is not taken yet, or the end given when no candidate is left; lastDiffering is
    // the last candidate found to differ on the way.
    struct Settled {
        std::size_t next;
        std::optional<std::size_t> lastDiffering;
    };
    // Takes the decisions of the candidates from the first at or after from, until one
    // matches, or one is not made yet and pause says so, or the list ends.
    Settled SettleDifferences(std::size_t from, std::size_t end,
                              const std::function<bool()>& pause);

    void Finish() { decisions_.Finish(); }

  private:
    // Moves on to the first candidate at or after candidate.
    void MoveTo(std::size_t candidate);

    std::vector<std::size_t> candidates_;
    WorkAhead<bool> decisions_;
    std::size_t next_ = 0;
    // The decision of candidates_[next_], once taken.
    std::optional<bool> taken_;
};
