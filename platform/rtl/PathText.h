#pragma once

#include <QString>

#include <string>

// Paths are the file system's own bytes; a name that is not valid UTF-8 keeps its bytes.
// These helpers work on those bytes, and QString appears only where a path is shown.

// The folder with one "/" at its end; a folder that already ends in one is kept as it is.
std::string WithTrailingSeparator(const std::string& folder);

// The part of a path after its last "/".
std::string FileNameOfPath(const std::string& path);

// The part of a path from its last ".", dot included, when no "/" follows that dot;
// otherwise empty.
std::string ExtensionOfPath(const std::string& path);

// Lowers the letters A to Z only; every other byte is kept.
std::string AsciiLowerCase(std::string text);

// The path, or a name, as text for the screen: the one conversion of every place that shows
// one (result list, file lists, dialogs, messages). Bytes that are not valid UTF-8 show as
// replacement characters, so the result never goes back to the file system.
QString PathToText(const std::string& path);

// A path typed or picked on the screen, as the file system's bytes.
std::string PathFromText(const QString& text);
