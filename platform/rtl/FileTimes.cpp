#include "rtl/FileTimes.h"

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

std::optional<QDateTime> FileLastWriteTime(const std::string& path)
{
    const std::optional<std::time_t> seconds = LastWriteSeconds(path);
    if (!seconds) {
        return std::nullopt;
    }
    return LocalDateTime(*seconds);
}

std::optional<QDate> FileLastWriteDay(const std::string& path)
{
    const std::optional<std::time_t> seconds = LastWriteSeconds(path);
    if (!seconds) {
        return std::nullopt;
    }
    // The calendar fields straight from the C library, as Qt finds them for a local time,
    // without building the whole date and time.
    ReadTimeZoneWhenDue();
    std::tm local{};
    if (::localtime_r(&*seconds, &local) == nullptr) {
        return LocalDateTime(*seconds).date();
    }
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

QString ShortDateText(const QDate& day)
{
    // The rows of a search mostly share a few days, and formatting is the costly part: the
    // last day's text is kept for as long as the locale stays the same.
    thread_local QDate lastDay;
    thread_local QLocale lastLocale;
    thread_local QString lastText;
    const QLocale locale;
    if (day != lastDay || locale != lastLocale || lastText.isNull()) {
        lastText = locale.toString(day, QLocale::ShortFormat);
        lastDay = day;
        lastLocale = locale;
    }
    return lastText;
}
