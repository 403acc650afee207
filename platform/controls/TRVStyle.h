#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

// One text style of a style sheet: the widget's own font and a text colour.
// Never shown; it only carries the values a window description gives it.
class TFontInfo : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

  public:
    explicit TFontInfo(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

  private:
    QColor color_{Qt::black};
};

// The style sheet of rich-text views: the text styles, numbered from 0 in the order
// their TFontInfo children were made, and the colour of the views that use it.
// A component without a picture of its own, so it stays hidden.
class TRVStyle : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

  public:
    explicit TRVStyle(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

    std::vector<const TFontInfo*> TextStyles() const;

  private:
    QColor color_{Qt::white};
};
