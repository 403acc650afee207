/*
 * Renders a TLabel holding eight lines, broken by newlines or by wrapping, into a label exactly
 * eight font heights tall. It then counts the separate bands of inked rows. The checks are that
 * all eight lines fit, one font height apart, and that the last line's descenders are drawn.
 */
#include "controls/TLabel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPalette>

#include <vector>

namespace {

// The rows of the label's picture that hold a pixel of its text, black on white.
std::vector<int> InkedRows(TLabel& label)
{
    // Black text on a white fill lets a gray threshold of 128 tell ink from background.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    QImage picture(label.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    label.render(&picture);
    std::vector<int> rows;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) < 128) {
                // One inked pixel marks the row, so the scan moves to the next row; the rows come
                // back in ascending order.
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

} // namespace

TEST(Label, LinesStandOneFontHeightApartSoALabelSizedForThemHoldsThemAll)
{
    struct Case {
        const char* text;
        bool wordWrap;
    } const cases[] = {
        {"Hg\nHg\nHg\nHg\nHg\nHg\nHg\nHg", false},
        {"Hgggggg Hgggggg Hgggggg Hgggggg Hgggggg Hgggggg Hgggggg Hgggggg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TLabel label;
        QFont font(QStringLiteral("Calibri"));
        font.setPointSize(8);
        label.setFont(font);
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label.setWordWrap(c.wordWrap);
        label.setText(QString::fromUtf8(c.text));
        const QFontMetrics metrics(font);
        const int lineHeight = metrics.height();
        // The width holds one "Hgggggg" plus 4 pixels, so the wrapped case puts each of its eight
        // words on a line of its own.
        label.resize(QFontMetrics(font).horizontalAdvance(QStringLiteral("Hgggggg")) + 4,
                     8 * lineHeight);

        const std::vector<int> rows = InkedRows(label);
        ASSERT_FALSE(rows.empty());
        int lines = 1;
        for (std::size_t k = 1; k < rows.size(); ++k) {
            // A row more than one past the previous inked row starts a new line; inked rows 2, 3,
            // 4, 15 count as two lines.
            lines += rows[k] > rows[k - 1] + 1 ? 1 : 0;
        }
        EXPECT_EQ(lines, 8);
        // The eighth line stands whole in the last line height, its descenders included.
        EXPECT_GE(rows.back(), 7 * lineHeight + metrics.ascent());
    }
}
