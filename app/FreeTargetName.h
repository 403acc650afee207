#pragma once

#include <string>

// The n-th name to try for a file copied into a folder: the name itself for n = 0, else its
// base, "_", n and its extension ("x.bmp" gives "x_1.bmp", "a.b.bmp" gives "a.b_1.bmp").
// Letter case is kept.
std::string CandidateName(const std::string& name, int n);

// The path under which the source file can be copied into the folder (which ends in "/"):
// the first candidate name that no entry of the folder bears yet. A folder or link bearing
// the name counts as taken too, so the copy never runs into it.
std::string FreeTargetPath(const std::string& folder, const std::string& source);
