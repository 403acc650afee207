#pragma once

#include <cstdint>

// The sizes that count as the same as a block's first file: within one per cent of its size,
// both ends taken to the nearest whole byte with a half going to the even neighbour.
struct DuplicateSizeRange {
    std::int64_t lo = 0;
    std::int64_t hi = 0;

    bool Contains(std::int64_t size) const { return lo <= size && size <= hi; }
};

// Exact for every size of a file (never negative): the one per cent is worked out in whole
// numbers, not in floating point, so that very large files get their true range.
DuplicateSizeRange SizeRangeAround(std::int64_t size);
