#pragma once

#include <QString>

#include <optional>
#include <string>

// Moves one file to the trash of its file system through GIO's g_file_trash: the user's own
// trash for a file on the home folder's file system, the trash at the top of its mount for any
// other. Nothing when it went; else GIO's reason, the file left where it was.
std::optional<QString> TrashWithGio(const std::string& path);
