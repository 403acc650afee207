#include "ComparisonsAhead.h"

ComparisonsAhead::ComparisonsAhead(std::vector<std::size_t> candidates, const TDecide& decide,
                                   std::size_t runLength)
    : candidates_(std::move(candidates)),
      decisions_(
          candidates_.size(), [this, decide](std::size_t k) { return decide(candidates_[k]); },
          runLength)
{
}

bool ComparisonsAhead::Decision(std::size_t candidate)
{
    while (candidates_[next_] != candidate) {
        ++next_;
    }
    return decisions_.Take(next_);
}
