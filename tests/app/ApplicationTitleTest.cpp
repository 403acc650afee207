#include "ApplicationTitle.h"

#include <gtest/gtest.h>

#include <string>

TEST(ApplicationTitle, IsTheProductName)
{
    // The title must equal the text the About box's ProductName label shows.
    EXPECT_EQ(std::string(ProductTitle), "Tarvo Pixquest Demo");
}
