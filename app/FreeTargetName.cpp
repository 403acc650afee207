/*
 * Picks copy names: CandidateName builds the n-th variant and FreeTargetNames walks n upward,
 * skipping any name a file or folder already holds.
 */
#include "FreeTargetName.h"

#include "rtl/FileEntries.h"
#include "rtl/PathText.h"

#include <utility>

namespace {

bool NameIsTaken(const std::string& path)
{
    return FileIsPresent(path) || FolderIsPresent(path);
}

} // namespace

std::string CandidateName(const std::string& name, int n)
{
    if (n == 0) {
        return name;
    }
    const std::string extension = ExtensionOfPath(name);
    const std::string base = name.substr(0, name.size() - extension.size());
    return base + "_" + std::to_string(n) + extension;
}

FreeTargetNames::FreeTargetNames(std::string folder, const std::string& source)
    : folder_(std::move(folder)), name_(FileNameOfPath(source))
{
}

std::string FreeTargetNames::operator()()
{
    // Every candidate, taken or not, consumes a number.
    std::string candidate = CandidateName(name_, next_++);
    // next_ survives between calls, so a name given once is never given again.
    while (NameIsTaken(folder_ + candidate)) {
        candidate = CandidateName(name_, next_++);
    }
    lastGiven_ = candidate;
    return candidate;
}
