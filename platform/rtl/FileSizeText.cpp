#include "rtl/FileSizeText.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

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
QString quotientText(std::int64_t count, int shift, const char* unitName)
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
    // Put together in one string: a result list takes a text per row.
    const QString decimalPoint = QLocale().decimalPoint();
    const QLatin1StringView unitText(unitName);
    QString text;
    text.reserve(static_cast<qsizetype>(wholeDigits + 2) + decimalPoint.size() + unitText.size());
    text.append(QLatin1StringView(digits.data(), static_cast<qsizetype>(wholeDigits)));
    text.append(decimalPoint);
    text.append(QLatin1StringView(digits.data() + wholeDigits, 2));
    text.append(unitText);
    return text;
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
            return quotientText(count, unit.shift, unit.name);
        }
    }
    constexpr std::string_view Bytes = " Byte(s)";
    constexpr std::size_t LongestCount = 20; // "-9223372036854775808"
    char text[LongestCount + Bytes.size()];
    char* const countEnd = std::to_chars(text, text + LongestCount, count).ptr;
    const char* const textEnd = std::copy(Bytes.begin(), Bytes.end(), countEnd);
    return QString::fromLatin1(text, textEnd - text);
}
