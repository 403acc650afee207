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

namespace {

// A hash that gives many keys the same value, so that numbering must tell keys apart by
// themselves, and the slots taken cluster across every growth.
struct FewValuesHash {
    std::size_t operator()(const std::string& key) const { return key.size() % 3; }
};

} // namespace

TEST(KeyNumbers, KeysOfTheSameHashKeepNumbersOfTheirOwn)
{
    KeyNumbers<std::string, FewValuesHash> numbers;
    constexpr std::uint32_t Keys = 300;
    for (std::uint32_t k = 0; k < Keys; ++k) {
        ASSERT_EQ(numbers.NumberOf(std::to_string(k)), k);
    }
    for (std::uint32_t k = Keys; k-- > 0;) {
        ASSERT_EQ(numbers.NumberOf(std::to_string(k)), k);
    }
}

TEST(KeyNumbers, GrowsInStepsCallingBetweenThemAndKeepsEveryNumber)
{
    int calls = 0;
    KeyNumbers<std::string> numbers([&calls] { ++calls; });
    // The last growth, to 131,072 slots, fills and places in several steps of its own.
    constexpr std::uint32_t Keys = 40'000;
    for (std::uint32_t k = 0; k < Keys; ++k) {
        ASSERT_EQ(numbers.NumberOf(std::to_string(k)), k);
    }
    const int callsWhileGrowing = calls;
    EXPECT_GT(callsWhileGrowing, 16);
    for (std::uint32_t k = 0; k < Keys; ++k) {
        ASSERT_EQ(numbers.NumberOf(std::to_string(k)), k);
    }
    // Keys already numbered make no growth.
    EXPECT_EQ(calls, callsWhileGrowing);
}
