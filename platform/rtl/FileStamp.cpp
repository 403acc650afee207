/*
 * Fills a FileStamp from stat, joining each moment's seconds and nanoseconds into one signed
 * nanosecond count, and turns such a count back into whole seconds.
 */
#include "rtl/FileStamp.h"

#include <ctime>

#include <sys/stat.h>

namespace {

std::int64_t Nanoseconds(const timespec& moment)
{
    return static_cast<std::int64_t>(moment.tv_sec) * 1'000'000'000 + moment.tv_nsec;
}

} // namespace

std::int64_t FileStamp::LastWriteSeconds() const
{
    constexpr std::int64_t NsPerSecond = 1'000'000'000;
    const std::int64_t seconds = lastWriteNs / NsPerSecond;
    // Division truncates toward zero, so a moment before 1970 is moved down a second:
    // -1,500,000,000 ns divides to -1 with a negative remainder, giving -2.
    return lastWriteNs % NsPerSecond < 0 ? seconds - 1 : seconds;
}

std::optional<FileStamp> FileStampOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileStamp{static_cast<std::uint64_t>(status.st_dev),
                     static_cast<std::uint64_t>(status.st_ino),
                     static_cast<std::int64_t>(status.st_size), Nanoseconds(status.st_mtim),
                     Nanoseconds(status.st_ctim)};
}
