#pragma once

#include "rtl/FileFault.h"

#include <cstring>
#include <ostream>

// So that a test's failure message says which fault it met.
inline void PrintTo(const FileFault& fault, std::ostream* out)
{
    static const char* const causes[] = {"None", "SystemError", "NotARegularFile", "SourceReplaced",
                                         "SourceChanged"};
    *out << causes[fault.cause];
    if (fault.cause == FileFault::SystemError) {
        *out << " (" << std::strerror(fault.error) << ")";
    }
}
