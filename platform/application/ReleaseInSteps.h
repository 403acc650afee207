#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

// What a big search leaves behind, hundreds of thousands of rows or paths, takes tens of
// milliseconds to free. Freed in one step it holds up the next search's start; freed on the
// pool it held the memory allocator's lock for the user-interface thread, which then waited on
// a lower-priority thread that a busy machine kept from running. So it is freed here on the
// user-interface thread, a slice of elements in each pass of the event loop, whether that pass
// is the idle loop's or a pump's.

namespace ReleaseDetail {

// How many elements one pass frees: a fraction of a millisecond's work.
constexpr std::size_t ElementsPerPass = 1024;

// Calls slice once in each later pass of the event loop until it returns true. Slices handed
// over earlier finish first.
void ReleaseBySlices(std::function<bool()> slice);

} // namespace ReleaseDetail

// Takes the elements of items, which is left empty, and frees them in steps in their order,
// as a whole clear frees them. Freeing the newest first would give the top of the heap back to
// the system a little at a time, a costly call at almost every step.
template <class Element> void ReleaseInSteps(std::deque<Element>& items)
{
    if (items.empty()) {
        return;
    }
    auto held = std::make_shared<std::deque<Element>>(std::exchange(items, {}));
    ReleaseDetail::ReleaseBySlices([held] {
        for (std::size_t k = 0; k < ReleaseDetail::ElementsPerPass && !held->empty(); ++k) {
            held->pop_front();
        }
        return held->empty();
    });
}
