/*
 * Checks ParseFloatText against a table of strings, each paired with the double it must give or
 * with no value where it must be refused. The first test runs in the default locale. The second
 * sets a German default locale, whose decimal separator is a comma, and puts the earlier locale
 * back afterwards.
 */
#include "rtl/NumberText.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct NumberCase {
    const char* text;
    std::optional<double> value;
};

// An ASSERT ends the helper as soon as one side has a value and the other has not, so the
// dereference of parsed below runs only when both sides hold a number.
void expectParses(const NumberCase& c)
{
    const std::optional<double> parsed = ParseFloatText(QString::fromUtf8(c.text));
    ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
    if (c.value) {
        EXPECT_DOUBLE_EQ(*parsed, *c.value) << c.text;
    }
}

} // namespace

TEST(ParseFloatText, ReadsNumbersWithTheUsersDecimalSeparator)
{
    // Surrounding spaces and an exponent are accepted. A comma, grouping, trailing letters, the
    // words inf and nan, and an exponent beyond the range of double all give no value.
    const NumberCase cases[] = {
        {"1.00", 1.0},
        {" 2.5 ", 2.5},
        {"-0.5", -0.5},
        {"0", 0.0},
        {"1e3", 1000.0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {"1,000.5", std::nullopt},
        {"1.5x", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const NumberCase& c : cases) {
        expectParses(c);
    }
}

TEST(ParseFloatText, CommaLocaleReadsCommaAsDecimalSeparator)
{
    // The locale in force before the test. EXPECT does not return early on failure, so the restore
    // at the end always runs and later tests parse with a dot again.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    expectParses({"1,5", 1.5});
    expectParses({"0,00", 0.0});
    expectParses({"1.000,5", std::nullopt});
    QLocale::setDefault(saved);
}
