/*
 * Asks the user once, then tries each file with HomeTrash and, when that declines, with GIO,
 * keeping GIO's message for each file that GIO also refuses. One HomeTrash object serves the whole
 * batch, so its numbering per name carries from file to file. The refusals are shown in one list
 * message and handed back as the paths that stayed.
 */
#include "shell/RecycleBin.h"

#include "application/Application.h"
#include "application/TrashConfirmation.h"
#include "rtl/PathText.h"
#include "shell/GioTrash.h"
#include "shell/HomeTrash.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace {

struct TrashRefusal {
    std::string path;
    QString reason;
};

std::vector<TrashRefusal> MoveToTrash(const std::vector<std::string>& paths)
{
    std::vector<TrashRefusal> refusals;
    HomeTrash homeTrash;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Each file takes a rename and a small file of its own in the trash: thousands of them
        // take seconds, in which the window answers between two files.
        if (i > 0) {
            ProcessPendingMessages();
        }
        // A file HomeTrash declines is left in place, so GIO can still try it.
        if (homeTrash.Take(paths[i])) {
            continue;
        }
        // No reason from GIO means the file went to the trash.
        if (std::optional<QString> reason = TrashWithGio(paths[i])) {
            refusals.push_back({paths[i], std::move(*reason)});
        }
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
    // A No skips the move; success also needs the list of files that stayed to be empty.
    return ConfirmMoveToTrash(question) && MoveToTrashReporting({path}).empty();
}

std::vector<std::string> DeleteFilesToRecycleBin(const std::vector<std::string>& paths)
{
    if (paths.empty()) {
        return {};
    }
    const QString question = QStringLiteral("Move %1 files to the trash?").arg(paths.size());
    if (!ConfirmMoveToTrash(question)) {
        // Nothing was moved, so every path stayed.
        return paths;
    }
    return MoveToTrashReporting(paths);
}
