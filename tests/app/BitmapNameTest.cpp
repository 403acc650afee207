#include "BitmapName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    std::string name;
    bool bitmap;
};

} // namespace

TEST(IsBitmapName, TakesTheExtensionAfterTheLastDotInAnyCase)
{
    const NameCase cases[] = {
        {"a.bmp", true},
        {"A.BMP", true},
        {"a.Bmp", true},
        {"/pics/a.bmp", true},
        {"photo.jpg.bmp", true},
        // A name that is nothing but its extension.
        {".bmp", true},
        {"/pics/.BMP", true},
        {"a.bmp.txt", false},
        {"a.bmpx", false},
        {"abmp", false},
        {"bmp", false},
        {"a.bm", false},
        {"", false},
        // A folder named like a bitmap does not make its files bitmaps.
        {"/pics.bmp/a", false},
        {"/pics/a.bmp/", false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(IsBitmapName(c.name), c.bitmap) << c.name;
    }
}
