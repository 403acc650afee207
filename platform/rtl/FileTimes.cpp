#include "rtl/FileTimes.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include <sys/stat.h>

namespace {

std::optional<std::time_t> LastWriteSeconds(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return status.st_mtime;
}

// The C library reads the time zone once, unless asked again. Asking again reads the zone's
// file each time, which costs more than the rest of a file's date, so in a run of dates the
// zone is read again when the program's zone setting has changed, else once a second.
void ReadTimeZoneWhenDue()
{
    using Clock = std::chrono::steady_clock;
    thread_local std::optional<std::string> lastZone;
    thread_local std::optional<Clock::time_point> lastRead;
    const char* zone = std::getenv("TZ");
    const std::optional<std::string> current =
        zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
    const Clock::time_point now = Clock::now();
    if (!lastRead || current != lastZone || now - *lastRead >= std::chrono::seconds(1)) {
        ::tzset();
        lastZone = current;
        lastRead = now;
    }
}

QDateTime LocalDateTime(std::time_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), Qt::LocalTime);
}

} // namespace

std::optional<QDate> FileLastWriteDay(const std::string& path)
{
    const std::optional<std::time_t> seconds = LastWriteSeconds(path);
    if (!seconds) {
        return std::nullopt;
    }
    return LocalDayOf(*seconds);
}

QDate LocalDayOf(std::int64_t seconds)
{
    const auto moment = static_cast<std::time_t>(seconds);
    // The calendar fields straight from the C library, as Qt finds them for a local time,
    // without building the whole date and time.
    ReadTimeZoneWhenDue();
    std::tm local{};
    if (::localtime_r(&moment, &local) == nullptr) {
        return LocalDateTime(moment).date();
    }
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

QString ShortDateText(const QDate& day)
{
    // The dates of a search mostly fall on a limited set of days and formatting is the costly
    // part, so each day's text is kept for as long as the locale stays the same. The store is
    // emptied when it grows large, so that no run of dates makes it grow without end.
    constexpr qsizetype KeptDays = 1 << 16;
    thread_local QHash<QDate, QString> texts;
    thread_local QLocale textsLocale;
    const QLocale locale;
    if (locale != textsLocale || texts.size() >= KeptDays) {
        texts.clear();
        textsLocale = locale;
    }
    const auto kept = texts.constFind(day);
    if (kept != texts.constEnd()) {
        return *kept;
    }
    return *texts.insert(day, locale.toString(day, QLocale::ShortFormat));
}
