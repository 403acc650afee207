/*
 * Tests the path helpers on byte strings. FileNameOfPath takes what follows the last slash,
 * ExtensionOfPath takes the name from its last dot on, WithTrailingSeparator adds a slash only
 * when one is missing, and AsciiLowerCase lowers only ASCII letters. PathToText and PathFromText
 * convert between path bytes and the QString shown on screen.
 */
#include "rtl/PathText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PathCase {
    std::string path;
    std::string name;
    std::string extension;
};

} // namespace

TEST(PathText, NameAndExtensionOfPaths)
{
    // The extension comes from the last dot of the name, never of a folder, and keeps its case. It
    // may be the whole name, as in ".bmp", or a lone dot. A name's bytes are taken as they stand,
    // whether they hold a colon or are not UTF-8.
    const PathCase cases[] = {
        {"/pics/a.bmp", "a.bmp", ".bmp"},
        {"/pics/a.b.BMP", "a.b.BMP", ".BMP"},
        {"/pics/.bmp", ".bmp", ".bmp"},
        {"/pics/noext", "noext", ""},
        {"/pics.d/noext", "noext", ""},
        {"/pics/a.bmp.txt", "a.bmp.txt", ".txt"},
        {"/pics/ends.", "ends.", "."},
        {"/pics/", "", ""},
        {"bare.bmp", "bare.bmp", ".bmp"},
        {"/pics/c:d.bmp", "c:d.bmp", ".bmp"},
        {"/pics/\xff\xfe.bmp", "\xff\xfe.bmp", ".bmp"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(FileNameOfPath(c.path), c.name) << c.path;
        EXPECT_EQ(ExtensionOfPath(c.path), c.extension) << c.path;
    }
}

TEST(PathText, TrailingSeparatorAddedOnce)
{
    EXPECT_EQ(WithTrailingSeparator("/pics"), "/pics/");
    EXPECT_EQ(WithTrailingSeparator("/pics/"), "/pics/");
    EXPECT_EQ(WithTrailingSeparator("/"), "/");
    // An empty path also gains the slash, so it becomes "/" rather than staying empty.
    EXPECT_EQ(WithTrailingSeparator(""), "/");
}

TEST(PathText, OnlyAsciiLettersAreLowered)
{
    EXPECT_EQ(AsciiLowerCase("A.BMP"), "a.bmp");
    // '@' and '[' sit just outside 'A'..'Z', and '`' and '{' just outside 'a'..'z', so keeping
    // them shows that the range ends are exact.
    EXPECT_EQ(AsciiLowerCase("Zz@[`{"), "zz@[`{");
    // Multi-byte letters keep their case, and invalid bytes stay as they are.
    EXPECT_EQ(AsciiLowerCase("\xc3\x84X\xff"), "\xc3\x84x\xff");
}

TEST(PathText, ScreenTextOfPaths)
{
    // Valid UTF-8 maps to the same characters and back again, so such a path survives the round
    // trip byte for byte.
    EXPECT_EQ(PathToText("/pics/\xc3\xa4.bmp"), QString::fromUtf8("/pics/\xc3\xa4.bmp"));
    EXPECT_EQ(PathFromText(QString::fromUtf8("/pics/\xc3\xa4.bmp")), "/pics/\xc3\xa4.bmp");
    // A byte that is no UTF-8 shows as a replacement character, never as nothing.
    EXPECT_EQ(PathToText("/x\xff.bmp"), QString::fromUtf8("/x\xef\xbf\xbd.bmp"));
}
