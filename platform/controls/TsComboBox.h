#pragma once

#include <QComboBox>
#include <QStringList>

// A drop-down list of Items whose chosen item is ItemIndex; editable unless the window
// description turns it off, but a typed text never becomes an item. While the text differs
// from the chosen item's, no item is chosen (ItemIndex -1); picking the item from the list
// chooses it again. Select fires when the user picks an item from the list (also the one
// already chosen), not when code sets it.
class TsComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)

  public:
    explicit TsComboBox(QWidget* parent = nullptr);

    QStringList Items() const;
    void setItems(const QStringList& items);
    int ItemIndex() const;
    void setItemIndex(int index) { setCurrentIndex(index); }

  signals:
    void Select();
};
