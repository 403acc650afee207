/*
 * Tests ShortenPathToWidth, which fits a path into a pixel width in a given font. Hand-made cases
 * fix the order of the shorter forms: leading folders give way to ... one at a time, then the root
 * goes, then the ... itself, and the file name stays even when it is still too wide. Random paths
 * and a very deep path, in three fonts, are checked against ShortenPathByEveryForm, which measures
 * every shorter form, so both must pick the same one.
 */
#include "rtl/ShortenedPath.h"

#include "PathShorteningByEveryForm.h"
#include "QtPrinting.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStringList>

#include <random>
#include <string>
#include <vector>

namespace {

// The tests build their target widths in this same font, so limits and results are measured alike
// even if Qt substitutes a face for Arial.
QFont LabelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

// The pixel width of the text in the font, used both to set limits and to compare results.
int WidthOf(const QString& text, const QFont& font = LabelFont())
{
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

TEST(ShortenedPath, EachStepIsTakenWhenItIsTheFirstThatFits)
{
    const std::string path = "/alpha/beta/gamma/picture.bmp";
    const QStringList steps = {
        "/alpha/beta/gamma/picture.bmp",
        "/.../beta/gamma/picture.bmp",
        "/.../gamma/picture.bmp",
        "/.../picture.bmp",
        ".../picture.bmp",
        "picture.bmp",
    };
    for (const QString& step : steps) {
        // A limit exactly as wide as a step must give that step itself.
        EXPECT_EQ(ShortenPathToWidth(path, LabelFont(), WidthOf(step)).toStdString(),
                  step.toStdString());
    }
    for (qsizetype k = 0; k + 1 < steps.size(); ++k) {
        // One pixel less than a step's width must skip to the next step; for example, one below
        // the width of '/.../beta/gamma/picture.bmp' gives '/.../gamma/picture.bmp'.
        EXPECT_EQ(ShortenPathToWidth(path, LabelFont(), WidthOf(steps[k]) - 1).toStdString(),
                  steps[k + 1].toStdString());
    }
    // The file name alone stays, even when it is still too wide.
    EXPECT_EQ(ShortenPathToWidth(path, LabelFont(), 0).toStdString(), "picture.bmp");
}

TEST(ShortenedPath, ShortPathsAndNamesAtTheRoot)
{
    // fitting is text whose width becomes the limit, and an empty one gives width 0. /file.bmp has
    // no folder to drop, so it goes straight to file.bmp, and a relative path has no root step.
    const struct {
        std::string path;
        QString fitting;
        QString result;
    } cases[] = {
        {"/a/b/c/file.bmp", "/a/b/c/file.bmp", "/a/b/c/file.bmp"},
        {"/a/b/c/file.bmp", ".../file.bmp", ".../file.bmp"},
        {"/a/b/c/file.bmp", "", "file.bmp"},
        {"/file.bmp", "/file.bmp", "/file.bmp"},
        {"/file.bmp", "", "file.bmp"},
        {"dir/file.bmp", ".../file.bmp", ".../file.bmp"},
        {"file.bmp", "", "file.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortenPathToWidth(c.path, LabelFont(), WidthOf(c.fitting)).toStdString(),
                  c.result.toStdString())
            << c.path;
    }
}

TEST(ShortenedPath, MeasuredInTheGivenFont)
{
    const std::string path = "/alpha/beta/gamma/picture.bmp";
    QFont large = LabelFont();
    large.setPointSize(24);
    const int width = WidthOf(QString::fromStdString(path));
    EXPECT_EQ(ShortenPathToWidth(path, LabelFont(), width), QString::fromStdString(path));
    // The width that holds the whole path at 8 points is too narrow at 24, so a shorter form must
    // come back.
    EXPECT_NE(ShortenPathToWidth(path, large, width), QString::fromStdString(path));
}

namespace {

// A repeatable random path: a root or none, up to 30 folders and a file name, from letters,
// digits, blanks, punctuation, letters of several scripts and a byte that is not UTF-8.
std::string RandomPath(std::mt19937& random)
{
    // Multibyte UTF-8 letters, a wide ideograph and a lone byte that is not UTF-8 vary both the
    // widths and the decoding.
    static const std::vector<std::string> pieces = {
        "a", "b", "k", "W", "Q", "T", "f", "i", "l", "7",  "0",    " ",
        ".", "-", "_", "%", "(", "é", "ß", "Ж", "ы", "漢", "\xe9",
    };
    const auto piece = [&] { return pieces[random() % pieces.size()]; };
    const auto name = [&](std::size_t longest) {
        std::string text;
        // A name holds from 0 to longest pieces, so empty folder names, which make "//", and empty
        // file names both occur.
        for (std::size_t length = random() % (longest + 1); length > 0; --length) {
            text += piece();
        }
        return text;
    };
    // Three paths in four start at the root.
    std::string path = random() % 4 != 0 ? "/" : "";
    for (std::size_t folders = random() % 31; folders > 0; --folders) {
        path += name(12) + "/";
    }
    return path + name(16) + (random() % 2 != 0 ? ".bmp" : "");
}

} // namespace

TEST(ShortenedPath, GivesWhatMeasuringEveryShorterFormGives)
{
    // A fixed seed makes every run try the same paths, so a failure can be repeated.
    std::mt19937 random(20261212);
    QFont calibri(QStringLiteral("Calibri"));
    calibri.setPointSize(8);
    QFont bold(QStringLiteral("Liberation Sans"));
    bold.setPointSize(11);
    bold.setBold(true);
    for (const QFont& font : {LabelFont(), calibri, bold}) {
        for (int trial = 0; trial < 300; ++trial) {
            const std::string path = RandomPath(random);
            // Limits run from 0 to 419 pixels.
            const int width = static_cast<int>(random() % 420);
            ASSERT_EQ(ShortenPathToWidth(path, font, width),
                      TestSupport::ShortenPathByEveryForm(path, font, width))
                << path << " at " << width << " pixels in " << font.family().toStdString();
        }
    }
}

TEST(ShortenedPath, DeepPathGivesWhatMeasuringEveryShorterFormGives)
{
    std::string path;
    // 500 folders named d0 to d9 over and over make a very long path with many forms that share
    // text; it must still agree with measuring every form at each width.
    for (int folder = 0; folder < 500; ++folder) {
        path += "/d" + std::to_string(folder % 10);
    }
    path += "/picture.bmp";
    for (const int width : {0, 265, 2000}) {
        EXPECT_EQ(ShortenPathToWidth(path, LabelFont(), width),
                  TestSupport::ShortenPathByEveryForm(path, LabelFont(), width))
            << width;
    }
}
