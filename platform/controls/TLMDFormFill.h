#pragma once

#include <QColor>
#include <QWidget>

// The background of a form: a vertical gradient in a number of colour bands. It takes no
// pointer events, so a press on the background reaches the form (and its drag).
class TLMDFormFill : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor GradientStart READ GradientStart WRITE setGradientStart)
    Q_PROPERTY(QColor GradientEnd READ GradientEnd WRITE setGradientEnd)
    Q_PROPERTY(int GradientColorCount READ GradientColorCount WRITE setGradientColorCount)

  public:
    explicit TLMDFormFill(QWidget* parent = nullptr);

    QColor GradientStart() const { return start_; }
    void setGradientStart(const QColor& color);
    QColor GradientEnd() const { return end_; }
    void setGradientEnd(const QColor& color);
    int GradientColorCount() const { return colorCount_; }
    void setGradientColorCount(int count);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor start_{Qt::lightGray};
    QColor end_{Qt::white};
    int colorCount_ = 64;
};
