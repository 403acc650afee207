#pragma once

#include <QLabel>

// A label that reports a click of the left mouse button made over it. The lines of its text
// stand one font height apart, without the extra leading a font may ask for, so a label sized
// for its lines in the window description holds every one of them.
class TLabel : public QLabel {
    Q_OBJECT

  public:
    explicit TLabel(QWidget* parent = nullptr);

  signals:
    void Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};
