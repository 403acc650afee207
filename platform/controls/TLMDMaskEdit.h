#pragma once

#include <QLineEdit>
#include <QString>

// The number edit in its floating-point mode: the user types a number with at most Decimals
// decimals after the user's decimal separator (and a leading minus), in at most MaxLength
// characters.
//
// When it has a MaskText that is no number, a text given to it (as the window description does when
// the window is built) has its first character that is not a digit replaced by the user's decimal
// separator, so a stored "0,00" reads 0.00 where the separator is a point. The order in which
// Text and MaskText are given does not matter.
class TLMDMaskEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QString MaskText READ MaskText WRITE setMaskText)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)

  public:
    explicit TLMDMaskEdit(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString MaskText() const { return maskText_; }
    void setMaskText(const QString& maskText);
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals) { decimals_ = decimals; }

  private:
    void UseDecimalSeparatorOfUser();

    QString maskText_;
    int decimals_ = 2;
};
