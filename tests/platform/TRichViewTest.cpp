/*
 * Checks that TRichView builds its QTextDocument from the lines added to it only when
 * FormatDocument runs, giving each line a paragraph in its style sheet's font, colour and
 * alignment. StyledWindow makes a window with a TRVStyle named "RVStyle1", whose styles in order
 * of creation are 0, nine-point Carlito in white, and 1, bold ten-point Liberation Sans in yellow,
 * plus a view that refers to the sheet by that name. The tests add lines, format, and read the
 * blocks back.
 */
#include "controls/TRichView.h"
#include "controls/TRVStyle.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window holding a style sheet with two text styles and a view that names it.
struct StyledWindow {
    QWidget window;
    TRVStyle* styleSheet = new TRVStyle(&window);
    TRichView* view = new TRichView(&window);

    StyledWindow()
    {
        styleSheet->setObjectName("RVStyle1");
        styleSheet->setColor(QColor(128, 128, 128));
        AddStyle(QFont("Carlito", 9), Qt::white);
        QFont bold("Liberation Sans", 10);
        bold.setBold(true);
        AddStyle(bold, Qt::yellow);
        // The view is given the sheet's object name, set above, rather than the sheet itself.
        view->setRvStyle("RVStyle1");
        view->setGeometry(0, 0, 250, 281);
    }

    void AddStyle(const QFont& font, const QColor& color)
    {
        auto* style = new TFontInfo(styleSheet);
        style->setFont(font);
        style->setColor(color);
    }

    QTextBlock Block(int number) const { return view->document()->findBlockByNumber(number); }
};

QTextCharFormat FormatOf(const QTextBlock& block)
{
    // The first fragment of the block is its first run of text, which carries the line's character
    // format.
    return block.begin().fragment().charFormat();
}

} // namespace

TEST(RichView, ShowsNothingUntilTheDocumentIsFormatted)
{
    StyledWindow w;
    w.view->AddTextLine("first", 0);
    // Added lines are held until FormatDocument, so the document is still empty here.
    EXPECT_TRUE(w.view->document()->isEmpty());
    w.view->FormatDocument();
    EXPECT_EQ(w.view->document()->toPlainText(), "first");
}

TEST(RichView, LaysOutEachAddedLineAsAParagraphInItsStyle)
{
    StyledWindow w;
    w.view->AddTextLine(" ", 0);
    w.view->AddCenteredLine("Heading", 1);
    w.view->AddBreakLine();
    w.view->AddTextLine("Body text ", 0);
    w.view->FormatDocument();

    ASSERT_EQ(w.view->document()->blockCount(), 4);
    EXPECT_EQ(w.Block(0).text(), " ");
    EXPECT_EQ(w.Block(1).text(), "Heading");
    // The break line is an empty block whose format carries a trailing horizontal rule, checked
    // below.
    EXPECT_EQ(w.Block(2).text(), "");
    EXPECT_EQ(w.Block(3).text(), "Body text ");

    // The mask drops the vertical alignment bits so only the horizontal alignment is compared.
    EXPECT_EQ(w.Block(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(w.Block(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_TRUE(
        w.Block(2).blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    EXPECT_FALSE(
        w.Block(3).blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));

    const QTextCharFormat heading = FormatOf(w.Block(1));
    EXPECT_EQ(heading.font().family(), "Liberation Sans");
    EXPECT_EQ(heading.font().pointSize(), 10);
    EXPECT_TRUE(heading.font().bold());
    EXPECT_EQ(heading.foreground().color(), QColor(Qt::yellow));
    const QTextCharFormat body = FormatOf(w.Block(3));
    EXPECT_EQ(body.font().family(), "Carlito");
    EXPECT_EQ(body.font().pointSize(), 9);
    EXPECT_FALSE(body.font().bold());
    EXPECT_EQ(body.foreground().color(), QColor(Qt::white));
}

TEST(RichView, TakesItsColourFromTheStyleSheet)
{
    StyledWindow w;
    w.view->FormatDocument();
    EXPECT_EQ(w.view->palette().color(QPalette::Base), QColor(128, 128, 128));
}

TEST(RichView, AStyleNumberOutsideTheSheetFallsBackToTheViewsFont)
{
    StyledWindow w;
    // The sheet has only styles 0 and 1.
    w.view->AddTextLine("x", 7);
    w.view->FormatDocument();
    EXPECT_EQ(FormatOf(w.Block(0)).font().family(), w.view->font().family());
}

TEST(RichView, FormattingAgainKeepsEachParagraphOnce)
{
    StyledWindow w;
    w.view->AddTextLine("one", 0);
    w.view->FormatDocument();
    w.view->AddTextLine("two", 0);
    w.view->FormatDocument();
    // The second FormatDocument rebuilds from all added lines, so "one" does not appear twice.
    EXPECT_EQ(w.view->document()->toPlainText(), "one\ntwo");
}

TEST(RichView, WrapsAParagraphWiderThanTheViewAtBlanks)
{
    StyledWindow w;
    const QString words =
        "Step 2. Select mode (find in files or find duplicate) and type of search. ";
    w.view->AddTextLine(words, 0);
    w.view->FormatDocument();
    w.window.show();
    w.view->document()->adjustSize();
    const QTextLayout* layout = w.Block(0).layout();
    ASSERT_GT(layout->lineCount(), 1);
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // Each line but the last ends with a blank, so the breaks fall between words.
        EXPECT_EQ(words.at(line.textStart() + line.textLength() - 1), QChar(' '));
    }
}
