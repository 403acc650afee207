#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// The local day of the file's last write (through a link, of its target); nothing when the
// file cannot be examined, for instance because it has gone.
std::optional<QDate> FileLastWriteDay(const std::string& path);

// The local day of a moment given in seconds since 1970, as FileLastWriteDay gives it for a
// file last written then.
QDate LocalDayOf(std::int64_t seconds);

// The day in the user's short date format, without the time of day.
QString ShortDateText(const QDate& day);
