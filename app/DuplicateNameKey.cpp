/*
 * Derives the duplicate-by-name key from a path's file name alone.
 */
#include "DuplicateNameKey.h"

#include "rtl/PathText.h"

std::string DuplicateNameKey(const std::string& path, bool caseSensitive, bool withExtension)
{
    std::string key = FileNameOfPath(path);
    if (!caseSensitive) {
        key = AsciiLowerCase(std::move(key));
    }
    if (!withExtension) {
        // Cuts as many trailing bytes as the extension has.
        key.resize(key.size() - ExtensionOfPath(key).size());
    }
    return key;
}
