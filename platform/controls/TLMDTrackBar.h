#pragma once

#include <QSlider>

// A horizontal track bar from MinValue to MaxValue at Position; Change fires whenever the
// position changes.
class TLMDTrackBar : public QSlider {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ minimum WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ maximum WRITE setMaxValue)
    Q_PROPERTY(int Position READ value WRITE setPosition)

  public:
    explicit TLMDTrackBar(QWidget* parent = nullptr);

    void setMinValue(int value) { setMinimum(value); }
    void setMaxValue(int value) { setMaximum(value); }
    int Position() const { return value(); }
    void setPosition(int position) { setValue(position); }

  signals:
    void Change();
};
