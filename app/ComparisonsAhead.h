#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// How many comparisons a task of the pool works through at each strength: enough that a task
// is worth its start once the pictures are known to the engine.
constexpr std::size_t ComparisonRunLength(bool similar)
{
    return similar ? 64 : 1024;
}

// The match decisions of one reference against a list of candidates, worked out ahead on the
// program's thread pool in runs of candidates, while the search's loop takes them in list
// order, pumping and committing as it goes; the loop makes a decision itself when no task has
// taken it yet, so it never waits longer than one comparison. Decisions depend only on the two
// pictures, so who makes them, and in which order, changes nothing.
class ComparisonsAhead {
  public:
    using TDecide = std::function<bool(std::size_t candidate)>;

    ComparisonsAhead(std::vector<std::size_t> candidates, TDecide decide, std::size_t runLength);
    ~ComparisonsAhead();
    ComparisonsAhead(const ComparisonsAhead&) = delete;
    ComparisonsAhead& operator=(const ComparisonsAhead&) = delete;

    // The decision for a candidate of the list, each asked after the one before it.
    bool Decision(std::size_t candidate);
    // Ends the work: runs not yet started are skipped, and the call waits for those under
    // way. Called before the search lets go of what the decisions read.
    void Finish();

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::size_t next_ = 0;
};
