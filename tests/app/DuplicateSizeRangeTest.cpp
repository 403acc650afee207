/*
 * Checks SizeRangeAround, which gives the sizes within one per cent either side of a file size,
 * with halves rounded to even, and checks that Contains takes in both ends of that range.
 */
#include "DuplicateSizeRange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct RangeCase {
    std::int64_t size;
    std::int64_t lo;
    std::int64_t hi;
};

constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

} // namespace

TEST(DuplicateSizeRange, IsOnePerCentEachWayWithHalvesToEven)
{
    // For 51, one per cent is 0.51, which rounds to 1, giving 50 to 52. For 50 and 250 the halves
    // 0.5 and 2.5 round to 0 and 2. At the largest size, the top end stays at the largest value.
    const RangeCase cases[] = {
        {0, 0, 0},
        {1, 1, 1},
        {49, 49, 49},
        {50, 50, 50},
        {51, 50, 52},
        {99, 98, 100},
        {100, 99, 101},
        {101, 100, 102},
        {150, 148, 152},
        {250, 248, 252},
        {1050, 1040, 1060},
        {1049, 1039, 1059},
        {1051, 1040, 1062},
        // Files of 2 GiB and more keep their true range.
        {2147483648, 2126008812, 2168958484},
        {3221225472, 3189013217, 3253437727},
        {Largest, 9131138316486228049, Largest},
    };
    for (const RangeCase& c : cases) {
        const DuplicateSizeRange range = SizeRangeAround(c.size);
        EXPECT_EQ(range.lo, c.lo) << "size " << c.size;
        EXPECT_EQ(range.hi, c.hi) << "size " << c.size;
    }
}

TEST(DuplicateSizeRange, ContainsBothEnds)
{
    const DuplicateSizeRange range = SizeRangeAround(100);
    EXPECT_FALSE(range.Contains(98));
    EXPECT_TRUE(range.Contains(99));
    EXPECT_TRUE(range.Contains(101));
    EXPECT_FALSE(range.Contains(102));
}
