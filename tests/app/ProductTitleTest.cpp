/*
 * Pins the title constant to the exact name the program presents itself under.
 */
#include "ProductTitle.h"

#include <gtest/gtest.h>

#include <string>

TEST(ProductTitle, IsTheNameTheProgramPresentsItselfUnder)
{
    EXPECT_EQ(std::string(ProductTitle), "Tarvo Pixquest Demo");
}
