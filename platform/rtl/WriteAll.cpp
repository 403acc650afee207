/*
 * Loops on write until every byte is out, retrying after EINTR and stepping past short writes.
 */
#include "rtl/WriteAll.h"

#include <cerrno>

#include <unistd.h>

bool WriteAll(int descriptor, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0) {
            // Interrupted before anything was written: try again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}
