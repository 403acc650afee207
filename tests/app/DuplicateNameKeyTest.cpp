#include "DuplicateNameKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KeyCase {
    std::string path;
    bool caseSensitive;
    bool withExtension;
    std::string key;
};

} // namespace

TEST(DuplicateNameKey, FoldsAsciiAndDropsTheExtensionUnlessAsked)
{
    const KeyCase cases[] = {
        {"/pics/a/A.BMP", false, false, "a"},
        {"/pics/a/A.BMP", true, false, "A"},
        {"/pics/a/A.BMP", false, true, "a.bmp"},
        {"/pics/a/A.BMP", true, true, "A.BMP"},
        // Only the last extension goes.
        {"/pics/photo.bmp.bmp", false, false, "photo.bmp"},
        {"/pics/Photo.Bmp.BMP", false, false, "photo.bmp"},
        // A name that is nothing but its extension has an empty key.
        {"/pics/.bmp", false, false, ""},
        // Letters outside A to Z keep their case: the bytes of "Ä" and "ä" differ.
        {"/pics/\xC3\x84pfel.bmp", false, false, "\xC3\x84pfel"},
        {"/pics/\xC3\xA4pfel.BMP", false, false, "\xC3\xA4pfel"},
        // A name that is not valid UTF-8 keeps its bytes.
        {"/pics/X\xFF.bmp", false, false, "x\xFF"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(DuplicateNameKey(c.path, c.caseSensitive, c.withExtension), c.key)
            << c.path << " case sensitive " << c.caseSensitive << " with extension "
            << c.withExtension;
    }
}
