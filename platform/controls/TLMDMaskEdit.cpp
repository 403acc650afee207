/*
 * Checks each edit against a number pattern built from the user's decimal separator and the
 * current Decimals, and rewrites a given text to that separator when a mask that is no number is
 * set. Both setText and setMaskText run the rewrite, so either order ends the same.
 */
#include "controls/TLMDMaskEdit.h"

#include <QLocale>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>

namespace {

// A number as the user types it: an optional leading minus, digits, and at most the given
// number of decimals after the user's decimal separator.
class NumberInput : public QValidator {
  public:
    explicit NumberInput(TLMDMaskEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int&) const override
    {
        // Escaped, since a point would otherwise match any character.
        const QString separator = QRegularExpression::escape(QLocale().decimalPoint());
        const QRegularExpression number(QRegularExpression::anchoredPattern(
            QStringLiteral("-?[0-9]*(%1[0-9]{0,%2})?").arg(separator).arg(edit_->Decimals())));
        return number.match(input).hasMatch() ? Acceptable : Invalid;
    }

  private:
    const TLMDMaskEdit* edit_;
};

} // namespace

TLMDMaskEdit::TLMDMaskEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new NumberInput(this));
}

void TLMDMaskEdit::setText(const QString& text)
{
    QLineEdit::setText(text);
    UseDecimalSeparatorOfUser();
}

void TLMDMaskEdit::setMaskText(const QString& maskText)
{
    maskText_ = maskText;
    UseDecimalSeparatorOfUser();
}

void TLMDMaskEdit::UseDecimalSeparatorOfUser()
{
    if (maskText_.isEmpty()) {
        return;
    }
    bool maskIsNumber = false;
    // A mask that reads as a number in the user's locale leaves the text as it is.
    QLocale().toDouble(maskText_, &maskIsNumber);
    if (maskIsNumber) {
        return;
    }
    QString stored = text();
    const auto nonDigit = std::find_if(stored.begin(), stored.end(),
                                       [](QChar character) { return !character.isDigit(); });
    // A text of digits only has no separator to replace.
    if (nonDigit == stored.end()) {
        return;
    }
    const QString separator = QLocale().decimalPoint();
    // Only the first character that is not a digit is replaced, so "0,00" becomes "0.00".
    stored.replace(static_cast<qsizetype>(nonDigit - stored.begin()), 1, separator);
    // The base setText is called so the rewrite does not run again on its own result.
    QLineEdit::setText(stored);
}
