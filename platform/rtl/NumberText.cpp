/*
 * Reads a number typed by the user with the current locale's rules, refusing thousands separators.
 */
#include "rtl/NumberText.h"

#include <QLocale>

#include <cmath>

std::optional<double> ParseFloatText(const QString& text)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    // An infinite or NaN value that the conversion lets through is refused here too.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
