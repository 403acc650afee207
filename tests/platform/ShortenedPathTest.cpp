#include "rtl/ShortenedPath.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStringList>

namespace {

QFont LabelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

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
        EXPECT_EQ(ShortenPathToWidth(path, LabelFont(), WidthOf(step)).toStdString(),
                  step.toStdString());
    }
    for (qsizetype k = 0; k + 1 < steps.size(); ++k) {
        EXPECT_EQ(ShortenPathToWidth(path, LabelFont(), WidthOf(steps[k]) - 1).toStdString(),
                  steps[k + 1].toStdString());
    }
    // The file name alone stays, even when it is still too wide.
    EXPECT_EQ(ShortenPathToWidth(path, LabelFont(), 0).toStdString(), "picture.bmp");
}

TEST(ShortenedPath, ShortPathsAndNamesAtTheRoot)
{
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
    EXPECT_NE(ShortenPathToWidth(path, large, width), QString::fromStdString(path));
}
