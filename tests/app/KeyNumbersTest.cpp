#include "KeyNumbers.h"

#include <gtest/gtest.h>

#include <string>

TEST(KeyNumbers, NumbersEachDistinctKeyFromZeroInTheOrderFirstMetThroughEveryGrowth)
{
    KeyNumbers<std::string> numbers;
    EXPECT_EQ(numbers.NumberOf("b"), 0U);
    EXPECT_EQ(numbers.NumberOf("a"), 1U);
    EXPECT_EQ(numbers.NumberOf("b"), 0U);
    EXPECT_EQ(numbers.NumberOf(""), 2U);
    // Enough keys to make the table grow several times; every key keeps its number.
    for (std::uint32_t k = 0; k < 1000; ++k) {
        EXPECT_EQ(numbers.NumberOf("key" + std::to_string(k)), 3 + k);
    }
    for (std::uint32_t k = 0; k < 1000; ++k) {
        ASSERT_EQ(numbers.NumberOf("key" + std::to_string(k)), 3 + k);
    }
    EXPECT_EQ(numbers.NumberOf("a"), 1U);
}
