#pragma once

#include <string>
#include <string_view>

#include <sys/types.h>

// Hidden names that only this process makes: the prefix, where this process runs (this boot of
// this machine and its process-number namespace), its process number and a serial number. A
// copy on another machine that writes into the same shared folder, or one in another process
// namespace here, never makes the same name, and is never taken for a process of this one's.
// Where the place cannot be read (no /proc), the name carries the process number only.
std::string NextOwnName(std::string_view prefix);

// The process that made the name with the prefix in the place where this process runs, or 0
// when the name was made elsewhere, in another boot or namespace, or is no such name: only the
// process number of a name made here can be asked about.
pid_t MakerHere(std::string_view name, std::string_view prefix);
