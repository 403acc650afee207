#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QRadioButton;

// A framed group of radio buttons under a caption, one per item, filled column by column
// into Columns columns. ItemIndex is the chosen item (-1 for none).
//
// Change fires only on a real change of the chosen item, by mouse, keyboard or code, after
// ItemIndex has become the new index, which it passes as ButtonIndex; choosing the item that
// is already chosen fires nothing. The caption is drawn in CaptionFont (the group's font until
// one is given) and CaptionColor, the items in the group's font and ItemColor.
class TLMDRadioGroup : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
    Q_PROPERTY(int Columns READ Columns WRITE setColumns)
    Q_PROPERTY(QFont CaptionFont READ CaptionFont WRITE setCaptionFont)
    Q_PROPERTY(QColor CaptionColor READ CaptionColor WRITE setCaptionColor)
    Q_PROPERTY(QColor ItemColor READ ItemColor WRITE setItemColor)

  public:
    explicit TLMDRadioGroup(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QStringList Items() const { return items_; }
    void setItems(const QStringList& items);
    int ItemIndex() const { return itemIndex_; }
    void setItemIndex(int index);
    int Columns() const { return columns_; }
    void setColumns(int columns);
    QFont CaptionFont() const { return captionFont_.value_or(font()); }
    void setCaptionFont(const QFont& font);
    QColor CaptionColor() const { return captionColor_; }
    void setCaptionColor(const QColor& color);
    QColor ItemColor() const { return itemColor_; }
    void setItemColor(const QColor& color);

    // The radio button of item index, for tests and keyboard focus.
    QRadioButton* Button(int index) const;

  signals:
    void Change(int ButtonIndex);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Chosen(int index);
    void ShowChosen();
    void PlaceButtons();
    int CaptionHeight() const;

    QString caption_;
    QStringList items_;
    int itemIndex_ = -1;
    int columns_ = 1;
    std::optional<QFont> captionFont_;
    QColor captionColor_{Qt::black};
    QColor itemColor_{Qt::black};
    QButtonGroup* group_;
};
