#include "rtl/FileSizeText.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct SizeCase {
    std::int64_t count;
    const char* text;
};

// Sets the locale for the life of the object, then restores the one the tests run under.
class LocaleScope {
  public:
    explicit LocaleScope(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

  private:
    QLocale saved_;
};

} // namespace

TEST(FormatFileSize, UnitsAndRoundingHalfUp)
{
    const SizeCase cases[] = {
        {0, "0 Byte(s)"},
        {1023, "1023 Byte(s)"},
        {1024, "1.00 KB"},
        {1152, "1.13 KB"},       // 1.125 rounds up
        {1029, "1.00 KB"},       // 1.0048828125 rounds down
        {1034, "1.01 KB"},       // 1.009765625
        {1048575, "1024.00 KB"}, // one byte short of a megabyte stays in kilobytes
        {1048576, "1.00 MB"},
        {1073741823, "1024.00 MB"},
        {1073741824, "1.00 GB"},
        {2147483648, "2.00 GB"}, // sizes are whole: nothing wraps at 2 GiB
        {3221225472, "3.00 GB"},
        {std::int64_t{5} << 40, "5120.00 GB"},
        {-2147483648, "-2147483648 Byte(s)"},
        {-5000, "-5000 Byte(s)"},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(FormatFileSize(c.count), QString::fromLatin1(c.text)) << c.count;
    }
}

TEST(FormatFileSize, RoundsExactQuotientOfLargestSizes)
{
    // 2^63 - 1 bytes is 8589934591.99999999906... GB: after 18 significant digits the
    // quotient reads 8589934592.00000000, so it shows a whole number.
    EXPECT_EQ(FormatFileSize(INT64_MAX), QStringLiteral("8589934592.00 GB"));
}

TEST(FormatFileSize, UsesTheUsersDecimalSeparator)
{
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatFileSize(1536), QStringLiteral("1,50 KB"));
    EXPECT_EQ(FormatFileSize(1234567890), QStringLiteral("1,15 GB"));
    // No thousands separator.
    EXPECT_EQ(FormatFileSize(1048575), QStringLiteral("1024,00 KB"));
}
