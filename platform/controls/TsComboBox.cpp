/*
 * Editable box that never inserts typed text; a pick from the list emits Select.
 */
#include "controls/TsComboBox.h"

TsComboBox::TsComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // activated comes from the user's pick, even of the chosen item, never from setCurrentIndex.
    connect(this, &QComboBox::activated, this, &TsComboBox::Select);
}

QStringList TsComboBox::Items() const
{
    QStringList items;
    for (int index = 0; index < count(); ++index) {
        items.append(itemText(index));
    }
    return items;
}

void TsComboBox::setItems(const QStringList& items)
{
    clear();
    addItems(items);
}

int TsComboBox::ItemIndex() const
{
    const int chosen = currentIndex();
    // A typed text differing from the chosen item's gives -1.
    return chosen != -1 && currentText() == itemText(chosen) ? chosen : -1;
}
