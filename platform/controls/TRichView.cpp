/*
 * Queues text lines, centred lines and break lines, and turns them into the view's document only
 * in FormatDocument. That method rebuilds the whole document from the queue on every call. It
 * looks up the named style sheet in the window for each paragraph's font, colour and the
 * background.
 */
#include "controls/TRichView.h"

#include "controls/TRVStyle.h"

#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// The space above and below the text, which the window description does not set.
constexpr int VerticalMargin = 5;
// The height of the paragraph that holds a break line.
constexpr int BreakLineHeight = 9;

} // namespace

TRichView::TRichView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::StrongFocus);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
}

void TRichView::AddTextLine(const QString& text, int styleNo)
{
    // Queued only; nothing shows until FormatDocument.
    items_.push_back({false, text, styleNo, Qt::AlignLeft});
}

void TRichView::AddCenteredLine(const QString& text, int styleNo)
{
    items_.push_back({false, text, styleNo, Qt::AlignHCenter});
}

void TRichView::AddBreakLine()
{
    items_.push_back({true, {}, 0, Qt::AlignLeft});
}

const TRVStyle* TRichView::StyleSheet() const
{
    if (styleName_.isEmpty()) {
        return nullptr;
    }
    // Searched by object name among the window's descendants; no name or no match gives null.
    return window()->findChild<const TRVStyle*>(styleName_);
}

QTextCharFormat TRichView::CharFormat(const TRVStyle* styleSheet, int styleNo) const
{
    QTextCharFormat format;
    format.setFont(font());
    format.setForeground(palette().color(QPalette::Text));
    // Without a sheet, or for a styleNo outside its styles (3 when there are two), the view's own
    // font and text colour are used.
    if (styleSheet == nullptr) {
        return format;
    }
    const std::vector<const TFontInfo*> styles = styleSheet->TextStyles();
    if (styleNo < 0 || static_cast<size_t>(styleNo) >= styles.size()) {
        return format;
    }
    const TFontInfo* style = styles[static_cast<size_t>(styleNo)];
    format.setFont(style->font());
    format.setForeground(style->color());
    return format;
}

void TRichView::FormatDocument()
{
    const TRVStyle* styleSheet = StyleSheet();
    if (styleSheet != nullptr) {
        QPalette colours = palette();
        colours.setColor(QPalette::Base, styleSheet->color());
        setPalette(colours);
    }

    QTextDocument* text = document();
    // Clears first, so a second call rebuilds the same text instead of adding to it.
    text->clear();
    // With the document margin at 0, only the frame margins set below surround the text.
    text->setDocumentMargin(0);
    QTextFrameFormat page = text->rootFrame()->frameFormat();
    page.setLeftMargin(leftMargin_);
    page.setRightMargin(rightMargin_);
    page.setTopMargin(VerticalMargin);
    page.setBottomMargin(VerticalMargin);
    text->rootFrame()->setFrameFormat(page);

    QTextCursor cursor(text);
    bool first = true;
    for (const Item& item : items_) {
        const QTextCharFormat characters = CharFormat(styleSheet, item.styleNo);
        QTextBlockFormat paragraph;
        paragraph.setAlignment(item.alignment);
        if (item.breakLine) {
            // A ruler across the full width of the paragraph.
            paragraph.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                                  QTextLength(QTextLength::PercentageLength, 100));
            paragraph.setLineHeight(BreakLineHeight, QTextBlockFormat::FixedHeight);
        } else {
            // Lines as tall as the font itself, without the extra leading of some faces.
            paragraph.setLineHeight(QFontMetricsF(characters.font()).height(),
                                    QTextBlockFormat::FixedHeight);
        }
        // An empty document already holds one block; the first item formats it, or the text would
        // start with an empty paragraph.
        if (first) {
            cursor.setBlockFormat(paragraph);
            cursor.setBlockCharFormat(characters);
            first = false;
        } else {
            cursor.insertBlock(paragraph, characters);
        }
        cursor.insertText(item.text, characters);
    }
    // Show the text from its start, whatever the edits above did to the view's own cursor.
    setTextCursor(QTextCursor(text));
    // The scroll also goes back to the top.
    verticalScrollBar()->setValue(0);
}
