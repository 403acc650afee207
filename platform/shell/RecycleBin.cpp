// GIO's headers first: they use "signals" as a name, which Qt's headers make a keyword.
#include <gio/gio.h>

#include "shell/RecycleBin.h"

#include "application/Application.h"
#include "application/TrashConfirmation.h"
#include "rtl/PathText.h"

#include <QString>
#include <QStringList>

namespace {

struct TrashRefusal {
    std::string path;
    QString reason;
};

std::vector<TrashRefusal> MoveToTrash(const std::vector<std::string>& paths)
{
    std::vector<TrashRefusal> refusals;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Each file takes a rename and a small file of its own in the trash: thousands of them
        // take seconds, in which the window answers between two files.
        if (i > 0) {
            ProcessPendingMessages();
        }
        const std::string& path = paths[i];
        GFile* file = g_file_new_for_path(path.c_str());
        GError* error = nullptr;
        if (g_file_trash(file, nullptr, &error) == FALSE) {
            refusals.push_back({path, QString::fromUtf8(error->message)});
            g_error_free(error);
        }
        g_object_unref(file);
    }
    return refusals;
}

void ReportRefusals(const std::vector<TrashRefusal>& refusals)
{
    if (refusals.empty()) {
        return;
    }
    QStringList lines;
    for (const TrashRefusal& refusal : refusals) {
        lines.append(PathToText(refusal.path) + QStringLiteral(": ") + refusal.reason);
    }
    ShowListMessage(QStringLiteral("These file(s) were not moved to the trash:"), lines);
}

// The paths of the files that stayed where they were, in list order.
std::vector<std::string> MoveToTrashReporting(const std::vector<std::string>& paths)
{
    const std::vector<TrashRefusal> refusals = MoveToTrash(paths);
    ReportRefusals(refusals);
    std::vector<std::string> stayed;
    for (const TrashRefusal& refusal : refusals) {
        stayed.push_back(refusal.path);
    }
    return stayed;
}

} // namespace

bool DeleteToRecycleBin(const std::string& path)
{
    const QString question =
        QStringLiteral("Move '%1' to the trash?").arg(PathToText(FileNameOfPath(path)));
    return ConfirmMoveToTrash(question) && MoveToTrashReporting({path}).empty();
}

std::vector<std::string> DeleteFilesToRecycleBin(const std::vector<std::string>& paths)
{
    if (paths.empty()) {
        return {};
    }
    const QString question = QStringLiteral("Move %1 files to the trash?").arg(paths.size());
    if (!ConfirmMoveToTrash(question)) {
        return paths;
    }
    return MoveToTrashReporting(paths);
}
