#pragma once

#include "WorkAhead.h"

#include <cstddef>
#include <functional>
#include <vector>

// How many comparisons a task of the pool works through at each strength: enough that a task
// is worth its start once the pictures are known to the engine.
constexpr std::size_t ComparisonRunLength(bool similar)
{
    return similar ? 64 : 1024;
}

// The match decisions of one reference against a list of candidates, made ahead on the
// background pool (WorkAhead) and taken in list order by the search's loop.
class ComparisonsAhead {
  public:
    using TDecide = std::function<bool(std::size_t candidate)>;

    ComparisonsAhead(std::vector<std::size_t> candidates, const TDecide& decide,
                     std::size_t runLength);

    // The decision for a candidate of the list, each asked after the one before it.
    bool Decision(std::size_t candidate);
    void Finish() { decisions_.Finish(); }

  private:
    std::vector<std::size_t> candidates_;
    WorkAhead<bool> decisions_;
    std::size_t next_ = 0;
};
