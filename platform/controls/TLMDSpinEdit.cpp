#include "controls/TLMDSpinEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>

namespace {

// The application's style with the spin edit's own repeat interval for held spin buttons.
class RepeatIntervalStyle : public QProxyStyle {
  public:
    explicit RepeatIntervalStyle(int interval) : interval_(interval) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_SpinBox_ClickAutoRepeatRate) {
            return interval_;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

  private:
    int interval_;
};

} // namespace

TLMDSpinEdit::TLMDSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setRange(0, 100);
    lineEdit()->setReadOnly(true);
}

TLMDSpinEdit::~TLMDSpinEdit()
{
    if (repeatStyle_) {
        setStyle(nullptr);
    }
}

void TLMDSpinEdit::setRepeatInterval(int milliseconds)
{
    repeatInterval_ = milliseconds;
    // The spin box reads the interval from its style when the style is set.
    auto style = std::make_unique<RepeatIntervalStyle>(milliseconds);
    setStyle(style.get());
    repeatStyle_ = std::move(style);
}

void TLMDSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        setValue(value() + (event->key() == Qt::Key_PageUp ? pageIncrement_ : -pageIncrement_));
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}
