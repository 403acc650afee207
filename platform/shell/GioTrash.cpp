// GIO's headers first: they use "signals" as a name, which Qt's headers make a keyword.
#include <gio/gio.h>

#include "shell/GioTrash.h"

std::optional<QString> TrashWithGio(const std::string& path)
{
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    std::optional<QString> reason;
    if (g_file_trash(file, nullptr, &error) == FALSE) {
        reason = QString::fromUtf8(error->message);
        g_error_free(error);
    }
    g_object_unref(file);
    return reason;
}
