// GIO's headers first: they use "signals" as a name, which Qt's headers make a keyword.
#include <gio/gio.h>

#include "shell/RecycleBin.h"

#include "application/TrashConfirmation.h"
#include "rtl/PathText.h"

namespace {

bool MoveToTrash(const std::string& path)
{
    GFile* file = g_file_new_for_path(path.c_str());
    const bool moved = g_file_trash(file, nullptr, nullptr) != FALSE;
    g_object_unref(file);
    return moved;
}

} // namespace

bool DeleteToRecycleBin(const std::string& path)
{
    const QString question =
        QStringLiteral("Move '%1' to the trash?").arg(PathToText(FileNameOfPath(path)));
    return ConfirmMoveToTrash(question) && MoveToTrash(path);
}

bool DeleteFilesToRecycleBin(const std::vector<std::string>& paths)
{
    if (paths.empty()) {
        return false;
    }
    const QString question = QStringLiteral("Move %1 files to the trash?").arg(paths.size());
    if (!ConfirmMoveToTrash(question)) {
        return false;
    }
    bool every = true;
    for (const std::string& path : paths) {
        every = MoveToTrash(path) && every;
    }
    return every;
}
