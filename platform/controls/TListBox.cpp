/*
 * Implements the owner-drawn list. A delegate hands each row to the DrawItem signal with a canvas
 * prepared for that row. Add keeps the given bytes beside the shown text and, in a sorted list,
 * finds the row by halving. The mouse and key handlers raise Click only when the current row has
 * changed.
 */
#include "controls/TListBox.h"

#include "controls/TCanvas.h"
#include "rtl/PathText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Holds each row's original bytes, so Item returns them unchanged even where the shown text was
// converted from them.
constexpr int BytesRole = Qt::UserRole;

// Hands every row to the list's DrawItem, with the brush and font colour of a
// selected or a plain row, at the list's fixed row height.
class OwnerDrawDelegate : public QStyledItemDelegate {
  public:
    explicit OwnerDrawDelegate(TListBox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette& colours = list_->palette();
        // The canvas carries this painter with the row's brush, the list's font and the text
        // colour, so a receiver of DrawItem needs nothing else to draw the row.
        TCanvas canvas{*painter, colours.brush(selected ? QPalette::Highlight : QPalette::Base),
                       list_->font(),
                       colours.color(selected ? QPalette::HighlightedText : QPalette::Text)};
        // Whatever the receiver changes on the painter is undone before the view paints its next
        // row.
        painter->save();
        emit list_->DrawItem(index.row(), canvas, option.rect, selected);
        painter->restore();
    }

    // Every row is ItemHeight high, at the width it is offered.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), list_->ItemHeight()};
    }

  private:
    TListBox* list_;
};

// Alphabetical order: letter case ignored first, then taken into account.
bool ComesBefore(const QString& a, const QString& b)
{
    // "apple" comes before "Banana" because case is folded first. Only texts equal when folded
    // reach the case-sensitive compare, so "A" comes before "a".
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

} // namespace

TListBox::TListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform sizes let the view take every row's height from one row, so adding many rows stays
    // cheap.
    setUniformItemSizes(true);
    setItemDelegate(new OwnerDrawDelegate(this));
}

void TListBox::setItemHeight(int height)
{
    itemHeight_ = height;
    // Lays the rows out again now, so they take the new height.
    doItemsLayout();
}

void TListBox::Clear()
{
    clear();
}

void TListBox::Add(const std::string& text)
{
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    auto* item = new QListWidgetItem(PathToText(text));
    item->setData(BytesRole, bytes);
    // An unsorted list appends, since row stays at the end.
    int row = count();
    if (sorted_) {
        // The first row that the new text comes before, by halving the sorted rows.
        int low = 0;
        // Equal texts go after the ones already there. Rows "a","c","e" plus "c": middle 1 gives
        // low 2, middle 2 gives row 2, so the new row goes in after the old "c". The compare uses
        // the shown texts, not the bytes.
        while (low < row) {
            const int middle = low + (row - low) / 2;
            if (ComesBefore(item->text(), QListWidget::item(middle)->text())) {
                row = middle;
            } else {
                low = middle + 1;
            }
        }
    }
    insertItem(row, item);
}

std::string TListBox::Item(int index) const
{
    const QListWidgetItem* row = item(index);
    if (row == nullptr) {
        // A row out of range gives an empty string.
        return {};
    }
    return row->data(BytesRole).toByteArray().toStdString();
}

void TListBox::setItemIndex(int index)
{
    setCurrentRow(index);
}

void TListBox::SetListBoxSelected(int index, bool selected)
{
    if (QListWidgetItem* row = item(index)) {
        row->setSelected(selected);
    }
}

template <typename Handle> void TListBox::ClickWhenMoved(Handle handle)
{
    // A press on the row already current changes nothing, so it raises no Click.
    const int before = currentRow();
    handle();
    if (currentRow() != before) {
        emit Click();
    }
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    ClickWhenMoved([&] { QListWidget::mousePressEvent(event); });
}

void TListBox::mouseMoveEvent(QMouseEvent* event)
{
    ClickWhenMoved([&] { QListWidget::mouseMoveEvent(event); });
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    ClickWhenMoved([&] { QListWidget::keyPressEvent(event); });
}
