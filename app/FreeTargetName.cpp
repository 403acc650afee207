#include "FreeTargetName.h"

#include "rtl/FileEntries.h"
#include "rtl/PathText.h"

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

std::string FreeTargetPath(const std::string& folder, const std::string& source)
{
    const std::string name = FileNameOfPath(source);
    std::string target = folder + name;
    for (int n = 1; NameIsTaken(target); ++n) {
        target = folder + CandidateName(name, n);
    }
    return target;
}
