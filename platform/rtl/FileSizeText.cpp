#include "rtl/FileSizeText.h"

#include <QLocale>

#include <string>

namespace {

constexpr int SignificantDigits = 18;

// Adds one to the decimal number held in digits, up to but not including the digit at end.
// A carry out of the first digit puts a new leading "1" in front.
void roundUpBefore(std::string& digits, std::size_t end)
{
    for (std::size_t i = end; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// count / 2^shift with two decimals, for a positive count of at least 2^shift. The
// quotient's decimal digits are exact (a binary fraction ends after shift digits); it is
// first rounded to 18 significant digits and then, half up, to two decimals.
QString quotientText(std::int64_t count, int shift)
{
    const auto value = static_cast<std::uint64_t>(count);
    const std::uint64_t unit = std::uint64_t{1} << shift;
    std::string whole = std::to_string(value >> shift);
    std::uint64_t remainder = value & (unit - 1);
    std::string digits = whole;
    for (int i = 0; i < shift; ++i) {
        remainder *= 10;
        digits += static_cast<char>('0' + remainder / unit);
        remainder %= unit;
    }
    std::size_t wholeDigits = whole.size();
    for (const std::size_t cut : {static_cast<std::size_t>(SignificantDigits), wholeDigits + 2}) {
        if (digits.size() > cut) {
            const bool up = digits[cut] >= '5';
            digits.resize(cut);
            if (up) {
                roundUpBefore(digits, cut);
                wholeDigits += digits.size() - cut;
            }
        }
        digits.resize(std::max(digits.size(), wholeDigits + 2), '0');
    }
    return QString::fromStdString(digits.substr(0, wholeDigits)) + QLocale().decimalPoint() +
           QString::fromStdString(digits.substr(wholeDigits, 2));
}

} // namespace

QString FormatFileSize(std::int64_t count)
{
    struct Unit {
        int shift;
        const char* name;
    };
    for (const Unit unit : {Unit{30, " GB"}, Unit{20, " MB"}, Unit{10, " KB"}}) {
        if (count / (std::int64_t{1} << unit.shift) > 0) {
            return quotientText(count, unit.shift) + QLatin1String(unit.name);
        }
    }
    return QString::number(count) + QStringLiteral(" Byte(s)");
}
