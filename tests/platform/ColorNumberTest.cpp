/*
 * Checks that ColorFromNumber reads blue from the highest byte, then green, then red.
 */
#include "application/ColorNumber.h"

#include <gtest/gtest.h>

TEST(ColorNumber, ReadsBlueGreenRedFromHighToLow)
{
    EXPECT_EQ(ColorFromNumber(13010432U), QColor(0, 134, 198));
    EXPECT_EQ(ColorFromNumber(7039851U), QColor(107, 107, 107));
}
