#pragma once

#include <QString>

#include <cstdint>

// The size of a file as the result list shows it: the count of whole gigabytes, megabytes
// or kilobytes (units of 1024) it reaches, with two decimals and the user's decimal
// separator, or else the bare count followed by " Byte(s)". The two decimals are rounded
// half up from the exact quotient, so 1152 bytes read "1.13 KB", and 1,048,575 bytes stay
// "1024.00 KB" because they do not reach a whole megabyte.
QString FormatFileSize(std::int64_t count);
