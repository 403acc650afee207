/*
 * Checks the last-write day of a file, the local day of a moment in seconds, and the short date
 * text against known answers. TimeZoneScope changes the process-wide TZ for part of a test and
 * puts it back, and one test switches the default locale the same way. Each check then shows that
 * the day or text follows the zone or locale in force at that call.
 */
#include "rtl/FileTimes.h"

#include "Sandbox.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

namespace {

// A time zone nine hours east of UTC for the life of the object, so that a local day
// differs from the UTC day for part of it.
class TimeZoneScope {
  public:
    // The optional records whether TZ was set at all. tzset makes the C library read the new value
    // before any local time is computed.
    explicit TimeZoneScope(const char* zone)
    {
        if (const char* saved = std::getenv("TZ")) {
            saved_ = saved;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // An unset TZ is unset again rather than set to something, so later tests see the same zone as
    // before.
    ~TimeZoneScope()
    {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

  private:
    // Empty when TZ was unset at construction.
    std::optional<std::string> saved_;
};

// The QDateTime is turned into seconds since the epoch, so a local time given to it is read in the
// zone in force at this call.
void setLastWrite(const std::string& path, const QDateTime& when)
{
    TestSupport::SetLastWriteTime(path, when.toSecsSinceEpoch());
}

} // namespace

TEST(FileLastWriteDay, LocalDayAroundMidnight)
{
    // A POSIX TZ string: a zone named JST with offset -9, which is nine hours east of UTC.
    const TimeZoneScope tokyo("JST-9");
    const TestSupport::SandboxTree tree{"late.bmp", "early.bmp"};
    const QDate day(2025, 3, 14);
    // 23:59 on the 14th in Tokyo is 14:59 UTC, the same day. 00:30 on the 15th is 15:30 UTC on the
    // 14th.
    setLastWrite(tree.path("late.bmp"), QDateTime(day, QTime(23, 59), Qt::LocalTime));
    setLastWrite(tree.path("early.bmp"), QDateTime(day.addDays(1), QTime(0, 30), Qt::LocalTime));

    EXPECT_EQ(FileLastWriteDay(tree.path("late.bmp")), day);
    // 00:30 here is 15:30 of the day before in UTC; the local day counts.
    EXPECT_EQ(FileLastWriteDay(tree.path("early.bmp")), day.addDays(1));
    {
        // Read in another zone, 00:30 in Tokyo is still the day before.
        const TimeZoneScope utc("UTC0");
        // The same file now gives the 14th, so the day is taken in the zone current at the call,
        // not the one in force when the time was written.
        EXPECT_EQ(FileLastWriteDay(tree.path("early.bmp")), day);
    }
}

TEST(LocalDayOf, TheLocalDayOfAMomentAroundMidnight)
{
    const TimeZoneScope tokyo("JST-9");
    const QDate day(2025, 3, 14);
    const QDateTime late(day, QTime(23, 59, 59), Qt::LocalTime);
    // 23:59:59 and one second later fall on either side of local midnight, giving the 14th and
    // then the 15th.
    EXPECT_EQ(LocalDayOf(late.toSecsSinceEpoch()), day);
    EXPECT_EQ(LocalDayOf(late.toSecsSinceEpoch() + 1), day.addDays(1));
}

TEST(FileLastWriteDay, NothingForAFileThatHasGone)
{
    const TestSupport::SandboxTree tree;
    // A path with nothing behind it gives an empty optional rather than a day.
    EXPECT_FALSE(FileLastWriteDay(tree.path("gone.bmp")).has_value());
}

TEST(ShortDateText, FollowsTheUsersShortDateFormat)
{
    const QDate day(2025, 3, 14);
    // The expected text assumes the tests run under a locale whose short date is
    // month/day/two-digit year.
    EXPECT_EQ(ShortDateText(day), QStringLiteral("3/14/25"));
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The German short date is day.month.two-digit year, with zero-padded fields.
    EXPECT_EQ(ShortDateText(day), QStringLiteral("14.03.25"));
    EXPECT_EQ(ShortDateText(day.addDays(1)), QStringLiteral("15.03.25"));
    QLocale::setDefault(saved);
    // Back under the first locale the old form returns, so no text built under German is reused.
    EXPECT_EQ(ShortDateText(day), QStringLiteral("3/14/25"));
}

TEST(ShortDateText, EachDayKeepsItsOwnTextWhenDaysAlternate)
{
    const QDate day(2025, 3, 14);
    // Days alternate, so a text kept from the previous call would show up as a mismatch.
    // 1925-03-14 has the same two-digit year and reads "3/14/25" too.
    const std::pair<QDate, QString> cases[] = {
        {day, QStringLiteral("3/14/25")},
        {day.addDays(1), QStringLiteral("3/15/25")},
        {day, QStringLiteral("3/14/25")},
        {day.addYears(-100), QStringLiteral("3/14/25")},
        {day.addDays(1), QStringLiteral("3/15/25")},
        {QDate(2024, 12, 31), QStringLiteral("12/31/24")},
    };
    for (const auto& [date, text] : cases) {
        // The ISO date names the failing case.
        EXPECT_EQ(ShortDateText(date), text) << date.toString(Qt::ISODate).toStdString();
    }
}
