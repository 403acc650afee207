/*
 * Keeps one radio button per item in a QButtonGroup in step with ItemIndex and lays them out
 * inside a frame that has the caption in its top line. A user's choice reaches Chosen through the
 * group's idToggled, while choices made from code go through setItemIndex and ShowChosen.
 * PlaceButtons redoes the grid after every change of caption, font, columns, items or size.
 */
#include "controls/TLMDRadioGroup.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>

namespace {

// Space between the frame and the buttons.
constexpr int Margin = 6;

} // namespace

TLMDRadioGroup::TLMDRadioGroup(QWidget* parent) : QWidget(parent), group_(new QButtonGroup(this))
{
    // idToggled fires for the button being unchecked as well as for the one being checked; only
    // the checked one carries the new index.
    connect(group_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked) {
            Chosen(index);
        }
    });
}

void TLMDRadioGroup::setCaption(const QString& caption)
{
    caption_ = caption;
    PlaceButtons();
    update();
}

void TLMDRadioGroup::setItems(const QStringList& items)
{
    // Old buttons leave the group before they are deleted. The new ones get ids equal to their
    // item indices, which Button, ShowChosen and PlaceButtons rely on.
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    items_ = items;
    for (int index = 0; index < items_.size(); ++index) {
        auto* button = new QRadioButton(items_[index], this);
        QPalette colors = button->palette();
        colors.setColor(QPalette::WindowText, itemColor_);
        button->setPalette(colors);
        group_->addButton(button, index);
        button->show();
    }
    if (itemIndex_ >= items_.size()) {
        itemIndex_ = -1;
    }
    ShowChosen();
    PlaceButtons();
}

void TLMDRadioGroup::setItemIndex(int index)
{
    // Any index outside the items, such as 5 with three items, means no choice. Change fires only
    // when the result differs from the current choice.
    const int chosen = index >= 0 && index < items_.size() ? index : -1;
    if (chosen == itemIndex_) {
        return;
    }
    itemIndex_ = chosen;
    ShowChosen();
    emit Change(itemIndex_);
}

void TLMDRadioGroup::Chosen(int index)
{
    if (index == itemIndex_) {
        return;
    }
    itemIndex_ = index;
    emit Change(itemIndex_);
}

void TLMDRadioGroup::ShowChosen()
{
    // Signals are blocked so that checking from code does not reach Chosen. An exclusive group
    // keeps one button checked, so exclusivity is lifted while all buttons are cleared, which
    // happens when no button has the id (as with -1).
    const QSignalBlocker blocker(group_);
    if (QAbstractButton* button = group_->button(itemIndex_)) {
        button->setChecked(true);
        return;
    }
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons()) {
        button->setChecked(false);
    }
    group_->setExclusive(true);
}

void TLMDRadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    PlaceButtons();
}

void TLMDRadioGroup::setCaptionFont(const QFont& font)
{
    captionFont_ = font;
    PlaceButtons();
    update();
}

void TLMDRadioGroup::setCaptionColor(const QColor& color)
{
    captionColor_ = color;
    update();
}

void TLMDRadioGroup::setItemColor(const QColor& color)
{
    itemColor_ = color;
    for (QAbstractButton* button : group_->buttons()) {
        QPalette colors = button->palette();
        colors.setColor(QPalette::WindowText, itemColor_);
        button->setPalette(colors);
    }
}

QRadioButton* TLMDRadioGroup::Button(int index) const
{
    return static_cast<QRadioButton*>(group_->button(index));
}

int TLMDRadioGroup::CaptionHeight() const
{
    return caption_.isEmpty() ? 0 : QFontMetrics(CaptionFont()).height();
}

void TLMDRadioGroup::PlaceButtons()
{
    const int count = static_cast<int>(items_.size());
    if (count == 0) {
        return;
    }
    // The buttons sit below the caption, at least Margin from the top, Margin in from the sides
    // and half a Margin above the bottom.
    const QRect area =
        rect().adjusted(Margin, std::max(Margin, CaptionHeight() + 2), -Margin, -Margin / 2);
    // Rows round up, and items fill each column top to bottom. For example, 5 items in 2 columns
    // give 3 rows, with item 3 at column 1 row 0 and item 4 at column 1 row 1.
    const int rows = (count + columns_ - 1) / columns_;
    const int columnWidth = area.width() / columns_;
    const int rowHeight = area.height() / rows;
    for (int index = 0; index < count; ++index) {
        const int column = index / rows;
        const int row = index % rows;
        group_->button(index)->setGeometry(area.left() + column * columnWidth,
                                           area.top() + row * rowHeight, columnWidth, rowHeight);
    }
}

void TLMDRadioGroup::resizeEvent(QResizeEvent*)
{
    PlaceButtons();
}

void TLMDRadioGroup::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        PlaceButtons();
    }
}

void TLMDRadioGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame's top line runs through the middle of the caption's height, or along the top edge
    // when there is no caption.
    const int captionMiddle = CaptionHeight() / 2;
    const QFontMetrics metrics(CaptionFont());
    const QRect captionBox(Margin, 0, metrics.horizontalAdvance(caption_) + 4, metrics.height());
    // The caption interrupts the frame line it sits on.
    if (!caption_.isEmpty()) {
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(captionBox)));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, captionMiddle, -1, -1));
    if (caption_.isEmpty()) {
        return;
    }
    painter.setClipping(false);
    painter.setFont(CaptionFont());
    painter.setPen(captionColor_);
    painter.drawText(captionBox, Qt::AlignCenter, caption_);
}
