#pragma once

#include <cstddef>

// Writes all count bytes to the descriptor, going on after short writes and interruptions;
// false, with errno set, when a write fails.
bool WriteAll(int descriptor, const char* bytes, std::size_t count);
