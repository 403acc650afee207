// GIO's headers first: they use "signals" as a name, which Qt's headers make a keyword.
#include <gio/gio.h>

#include "shell/RecycleBin.h"

#include "application/Application.h"
#include "application/BackgroundWork.h"
#include "application/TrashConfirmation.h"
#include "rtl/PathText.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <future>
#include <memory>
#include <optional>

namespace {

std::function<void(const std::string&)> trashMoveHook;

struct TrashRefusal {
    std::string path;
    QString reason;
};

// GIO's reason when the file stayed where it was; nothing when it went to the trash.
using TrashOutcome = std::optional<std::string>;

// Runs on any thread: each call makes its own objects.
TrashOutcome MoveOneToTrash(const std::string& path)
{
    if (trashMoveHook) {
        trashMoveHook(path);
    }
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    TrashOutcome outcome;
    if (g_file_trash(file, nullptr, &error) == FALSE) {
        outcome = error->message;
        g_error_free(error);
    }
    g_object_unref(file);
    return outcome;
}

// How long the window's thread sleeps between two looks for a pump that is due; the outcome
// wakes it at once.
constexpr std::chrono::milliseconds ServeStep{1};

// The same move on a thread beside the window's, at its priority, while the window's thread
// serves the window until the outcome is in: only then does the next file go, so the files go
// one at a time and in order, whatever the timing.
TrashOutcome MoveOneToTrashServingWindow(const std::string& path)
{
    // Shared, so that the thread never touches a frame that is gone.
    const auto outcome = std::make_shared<std::promise<TrashOutcome>>();
    std::future<TrashOutcome> arrived = outcome->get_future();
    StartWorkBesideWindow([outcome, path] { outcome->set_value(MoveOneToTrash(path)); });
    while (arrived.wait_for(ServeStep) != std::future_status::ready) {
        ServeWindowWhileWaiting();
    }
    return arrived.get();
}

std::vector<TrashRefusal> MoveToTrash(const std::vector<std::string>& paths,
                                      WindowWhileTrashing window)
{
    std::vector<TrashRefusal> refusals;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Each file takes a rename and a small file of its own in the trash: thousands of them
        // take seconds, in which the window answers between two files.
        if (i > 0) {
            ProcessPendingMessages();
        }
        const std::string& path = paths[i];
        const TrashOutcome outcome = window == WindowWhileTrashing::Served
                                         ? MoveOneToTrashServingWindow(path)
                                         : MoveOneToTrash(path);
        if (outcome) {
            refusals.push_back({path, QString::fromUtf8(*outcome)});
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
std::vector<std::string> MoveToTrashReporting(const std::vector<std::string>& paths,
                                              WindowWhileTrashing window)
{
    const std::vector<TrashRefusal> refusals = MoveToTrash(paths, window);
    ReportRefusals(refusals);
    std::vector<std::string> stayed;
    for (const TrashRefusal& refusal : refusals) {
        stayed.push_back(refusal.path);
    }
    return stayed;
}

} // namespace

bool DeleteToRecycleBin(const std::string& path, WindowWhileTrashing window)
{
    const QString question =
        QStringLiteral("Move '%1' to the trash?").arg(PathToText(FileNameOfPath(path)));
    return ConfirmMoveToTrash(question) && MoveToTrashReporting({path}, window).empty();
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
    return MoveToTrashReporting(paths, WindowWhileTrashing::Served);
}

void SetTrashMoveHook(std::function<void(const std::string& path)> hook)
{
    trashMoveHook = std::move(hook);
}
