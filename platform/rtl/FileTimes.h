#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <string>

// The local day of the file's last write (through a link, of its target); nothing when the
// file cannot be examined, for instance because it has gone.
std::optional<QDate> FileLastWriteDay(const std::string& path);

// The day in the user's short date format, without the time of day.
QString ShortDateText(const QDate& day);
