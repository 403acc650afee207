/*
 * Checks GrayValue's three forms against one table: separate channels, a TColorBGR, and a
 * three-byte pixel in blue, green, red order. The weights sum to 100, and the weighted sum is
 * divided by 100 with the remainder dropped.
 */
#include "GrayValue.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(GrayValue, WeighsRedGreenBlueAndTruncates)
{
    EXPECT_EQ(GrayWeights.R + GrayWeights.G + GrayWeights.B, 100);
    const struct {
        std::uint8_t red, green, blue;
        int gray;
    } cases[] = {
        {0, 0, 0, 0},     {255, 255, 255, 255}, {255, 0, 0, 53}, // 5355 / 100
        {0, 255, 0, 181},                                        // 18105 / 100
        {0, 0, 255, 20},                                         // 2040 / 100
        {1, 1, 1, 1},     {0, 0, 12, 0},        {0, 0, 100, 8},  {0, 12, 0, 8},
    };
    // Blue weighs 8 and green 71 (2040 / 255 and 18105 / 255), so blue 12 gives 96 / 100 = 0 and
    // green 12 gives 852 / 100 = 8.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int{c.red} << ", " << int{c.green} << ", " << int{c.blue});
        EXPECT_EQ(GrayValue(c.red, c.green, c.blue), c.gray);
        EXPECT_EQ(GrayValue(MakeColorBGR(c.red, c.green, c.blue)), c.gray);
        const std::uint8_t pixel[] = {c.blue, c.green, c.red};
        EXPECT_EQ(GrayValue(pixel), c.gray);
    }
}

} // namespace
