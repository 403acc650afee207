#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

// Work on a few hundred thousand elements done in one step takes tens of milliseconds, longer
// than a window may go unanswered, above all where fresh memory is touched. These do it in
// steps of a few hundred elements each, calling between from one step to the next.

namespace InStepsDetail {

// How many elements one step handles.
constexpr std::size_t ElementsPerStep = 256;

// Moves the elements of from into to, each two neighbouring sorted runs of the given length
// merged into one; between is called every few hundred elements moved.
template <class Entries, class Less>
void MergeRunsInto(Entries& from, std::vector<typename Entries::value_type>& to, std::size_t run,
                   const Less& less, const std::function<void()>& between)
{
    to.clear();
    for (std::size_t first = 0; first < from.size(); first += 2 * run) {
        std::size_t left = first;
        const std::size_t leftEnd = std::min(first + run, from.size());
        std::size_t right = leftEnd;
        const std::size_t rightEnd = std::min(leftEnd + run, from.size());
        while (left < leftEnd || right < rightEnd) {
            const bool rightFirst =
                left == leftEnd || (right < rightEnd && less(from[right], from[left]));
            to.push_back(std::move(from[rightFirst ? right++ : left++]));
            if (to.size() % ElementsPerStep == 0) {
                between();
            }
        }
    }
}

} // namespace InStepsDetail

// The elements of entries, which may be a deque, moved out in order: short runs sorted, then
// merged pass by pass into vectors reserved untouched. For a total order the result is the one
// a single sort gives.
template <class Entries, class Less>
std::vector<typename Entries::value_type> SortedInSteps(Entries& entries, const Less& less,
                                                        const std::function<void()>& between)
{
    using InStepsDetail::ElementsPerStep;
    for (std::size_t first = 0; first < entries.size(); first += ElementsPerStep) {
        if (first > 0) {
            between();
        }
        const auto begin = std::next(entries.begin(), static_cast<std::ptrdiff_t>(first));
        std::sort(begin,
                  std::next(begin, static_cast<std::ptrdiff_t>(
                                       std::min(ElementsPerStep, entries.size() - first))),
                  less);
    }
    std::vector<typename Entries::value_type> sorted;
    sorted.reserve(entries.size());
    InStepsDetail::MergeRunsInto(entries, sorted, ElementsPerStep, less, between);
    std::vector<typename Entries::value_type> spare;
    for (std::size_t run = 2 * ElementsPerStep; run < sorted.size(); run *= 2) {
        spare.reserve(sorted.size());
        InStepsDetail::MergeRunsInto(sorted, spare, run, less, between);
        sorted.swap(spare);
    }
    return sorted;
}

// Makes items count copies of value.
template <class T>
void AssignInSteps(std::vector<T>& items, std::size_t count, const T& value,
                   const std::function<void()>& between)
{
    items.clear();
    items.reserve(count);
    while (items.size() < count) {
        items.resize(std::min(count, items.size() + InStepsDetail::ElementsPerStep), value);
        between();
    }
}
