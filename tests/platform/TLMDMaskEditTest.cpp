/*
 * Checks two behaviours of TLMDMaskEdit. The first is how the decimal separator in stored text is
 * shown under a chosen locale, with the text set before or after the mask. The second is which
 * typed keys survive a length and decimals limit. LocaleScope switches the process-wide default
 * locale for one case and restores it when the case ends, so no case leaks its locale into the
 * next.
 */
#include "controls/TLMDMaskEdit.h"

#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sets the default locale for the life of the object.
class LocaleScope {
  public:
    // previous_ is default-constructed before this body runs, so it holds the default locale from
    // before the switch.
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

  private:
    QLocale previous_;
};

struct SeparatorCase {
    QLocale::Language language;
    QLocale::Territory territory;
    const char* mask;
    bool textFirst;
    const char* stored;
    const char* shown;
};

} // namespace

TEST(MaskEdit, PutsTheUsersDecimalSeparatorIntoItsTextWhenTheMaskIsNoNumber)
{
    // With the mask "000\.0", a US locale shows "0,00" as "0.00" and a German one shows "0.00" as
    // "0,00", in either order of setting. An unescaped point or an empty mask leaves the text as
    // stored, "12" stays as it is, and "-1,5" is expected to show as ".1,5".
    const SeparatorCase cases[] = {
        {QLocale::English, QLocale::UnitedStates, "000\\.0", true, "0,00", "0.00"},
        {QLocale::English, QLocale::UnitedStates, "000\\.0", false, "0,00", "0.00"},
        {QLocale::German, QLocale::Germany, "000\\.0", true, "0,00", "0,00"},
        {QLocale::German, QLocale::Germany, "000\\.0", false, "0.00", "0,00"},
        {QLocale::English, QLocale::UnitedStates, "000\\.0", true, "12", "12"},
        {QLocale::English, QLocale::UnitedStates, "000\\.0", true, "-1,5", ".1,5"},
        {QLocale::English, QLocale::UnitedStates, "000.0", true, "0,00", "0,00"},
        {QLocale::English, QLocale::UnitedStates, "", true, "0,00", "0,00"},
    };
    for (const SeparatorCase& separator : cases) {
        SCOPED_TRACE(std::string(separator.stored) + " with mask " + separator.mask);
        // Declared inside the loop, so the locale is restored at the end of every case.
        const LocaleScope locale(QLocale(separator.language, separator.territory));
        TLMDMaskEdit edit;
        if (separator.textFirst) {
            edit.setText(QString::fromLatin1(separator.stored));
            edit.setMaskText(QString::fromLatin1(separator.mask));
        } else {
            edit.setMaskText(QString::fromLatin1(separator.mask));
            edit.setText(QString::fromLatin1(separator.stored));
        }
        EXPECT_EQ(edit.text().toStdString(), separator.shown);
    }
}

TEST(MaskEdit, TakesOnlyANumberWithItsDecimalsInAtMostItsLength)
{
    // With length 6 and 2 decimals, "1234567" loses its seventh digit, "12.345" its third decimal
    // and "1.2.3" its second point. Letters and commas are dropped.
    const std::pair<const char*, const char*> typed[] = {
        {"1234567", "123456"}, {"12.345", "12.34"}, {"1a2", "12"},
        {"-3.5", "-3.5"},      {"1.2.3", "1.23"},   {"4,5", "45"},
    };
    for (const auto& [keys, text] : typed) {
        SCOPED_TRACE(keys);
        TLMDMaskEdit edit;
        edit.setMaxLength(6);
        edit.setDecimals(2);
        QTest::keyClicks(&edit, QString::fromLatin1(keys));
        EXPECT_EQ(edit.text().toStdString(), text);
    }
}
