#include "DuplicateSizeRange.h"

#include <limits>

namespace {

// Rounds whole + hundredths / 100 (0 <= hundredths < 100) to the nearest integer, a half to the
// even neighbour.
std::int64_t RoundHundredths(std::int64_t whole, std::int64_t hundredths)
{
    if (hundredths > 50 || (hundredths == 50 && whole % 2 != 0)) {
        return whole + 1;
    }
    return whole;
}

} // namespace

DuplicateSizeRange SizeRangeAround(std::int64_t size)
{
    // One per cent of size is onePercent + rest / 100.
    const std::int64_t onePercent = size / 100;
    const std::int64_t rest = size % 100;
    DuplicateSizeRange range;
    // size - onePercent - rest / 100, written as a whole part and non-negative hundredths.
    range.lo = rest == 0 ? size - onePercent : RoundHundredths(size - onePercent - 1, 100 - rest);
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    range.hi = size > largest - onePercent - 1 ? largest : RoundHundredths(size + onePercent, rest);
    return range;
}
