#include "rtl/FileTimes.h"

#include <QLocale>

#include <sys/stat.h>

std::optional<QDateTime> FileLastWriteTime(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(status.st_mtime), Qt::LocalTime);
}

QString ShortDateText(const QDate& day)
{
    return QLocale().toString(day, QLocale::ShortFormat);
}
