#include "GrayValue.h"

#include <gtest/gtest.h>

TEST(GrayValue, WeighsRedGreenBlueAndTruncates)
{
    EXPECT_EQ(GrayValue(0, 0, 0), 0);
    EXPECT_EQ(GrayValue(255, 255, 255), 255);
    EXPECT_EQ(GrayValue(255, 0, 0), 53);  // 5355 / 100
    EXPECT_EQ(GrayValue(0, 255, 0), 181); // 18105 / 100
    EXPECT_EQ(GrayValue(0, 0, 255), 20);  // 2040 / 100
}
