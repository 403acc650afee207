#pragma once

#include <QSpinBox>

#include <memory>

class QProxyStyle;

// A whole-number spin edit from MinValue to MaxValue (0 to 100 unless set), changed only by
// its spin buttons and the arrow and page keys in steps of Increment and PageIncrement: its
// number cannot be typed. RepeatInterval is the time in milliseconds between the steps of a
// held spin button.
class TLMDSpinEdit : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ minimum WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ maximum WRITE setMaxValue)
    Q_PROPERTY(int Value READ value WRITE setValue)
    Q_PROPERTY(int Increment READ singleStep WRITE setIncrement)
    Q_PROPERTY(int PageIncrement READ PageIncrement WRITE setPageIncrement)
    Q_PROPERTY(int RepeatInterval READ RepeatInterval WRITE setRepeatInterval)

  public:
    explicit TLMDSpinEdit(QWidget* parent = nullptr);
    ~TLMDSpinEdit() override;

    void setMinValue(int value) { setMinimum(value); }
    void setMaxValue(int value) { setMaximum(value); }
    int Value() const { return value(); }
    void setIncrement(int step) { setSingleStep(step); }
    int PageIncrement() const { return pageIncrement_; }
    void setPageIncrement(int step) { pageIncrement_ = step; }
    int RepeatInterval() const { return repeatInterval_; }
    void setRepeatInterval(int milliseconds);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int pageIncrement_ = 10;
    int repeatInterval_ = 100;
    std::unique_ptr<QProxyStyle> repeatStyle_;
};
