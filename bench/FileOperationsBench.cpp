// Prints how the file commands cope with large numbers, each line with the machine's load: a
// delete to the trash of 1,000, 2,000 and 4,000 files of one name (each in a folder of its own)
// and of as many files of different names, by the delete command and, beside it, by GIO's
// g_file_trash file by file; a delete to the trash of N rows of which every other file is refused
// (it lies on a file system without a trash), and the message box that names the refused files: how
// long each takes, how tall the box is and the longest wait of the window until the box; a delete
// of N rows that all go to the trash, all rows selected or every other row of 2N (one run of the
// selection per file); a copy and a move of every other row of 2N; and a copy of 1 GiB to another
// file system. For each: the longest wait between two pumps of the window.
//   FileOperationsBench [N...]   (default 10000 20000)
#include "DirectoryDialogUnit.h"
#include "OffscreenProgram.h"

#include "application/TrashConfirmation.h"
#include "shell/GioTrash.h"

#include <QApplication>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double LongestGapMs()
{
    return std::chrono::duration<double, std::milli>(LongestPumpGap()).count();
}

double Load()
{
    double load = 0;
    return getloadavg(&load, 1) == 1 ? load : -1;
}

// Rows of the files, in order; every row selected, or every other one from the first.
void ShowRows(TMainForm& form, const std::vector<std::string>& paths, bool everyOther)
{
    form.ListView1->Clear();
    for (const std::string& path : paths) {
        form.ListView1->SetItemCaption(form.ListView1->AddListItem(), path);
    }
    form.ListView1->ShowAddedRows();
    if (!everyOther) {
        form.ListView1->selectAll();
        return;
    }
    QItemSelection rows;
    for (int row = 0; row < form.ListView1->ListItemCount(); row += 2) {
        rows.select(
            form.ListView1->model()->index(row, 0),
            form.ListView1->model()->index(row, form.ListView1->model()->columnCount() - 1));
    }
    form.ListView1->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
}

// Files of one name, each in a folder of its own, or of as many different names, deleted to an
// empty trash by the delete command with every row selected, or by GIO file by file with the
// window served between two files as the command does.
void DeleteOfNames(TMainForm& form, int count, bool oneName, bool byGio)
{
    const std::filesystem::path trash =
        std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Trash";
    std::filesystem::remove_all(trash);
    TestSupport::SandboxTree files;
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        const std::string name =
            oneName ? std::to_string(i).append("/x.bmp") : std::to_string(i).append(".bmp");
        files.add(name, "x");
        paths.push_back(files.path(name));
    }
    ShowRows(form, paths, false);
    SetTrashConfirmationHook([](const QString&) { return true; });
    ResetLongestPumpGap();
    const Clock::time_point start = Clock::now();
    int refused = 0;
    if (byGio) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (i > 0) {
                ProcessPendingMessages();
            }
            refused += TrashWithGio(paths[i]).has_value() ? 1 : 0;
        }
    } else {
        form.bt_DeleteFileClick();
        refused = form.ListView1->ListItemCount();
    }
    const double total = SecondsSince(start);
    SetTrashConfirmationHook({});
    std::printf("%5d files of %-10s by %-18s %6.2f s, longest gap %5.1f ms, %d refused "
                "(load %.1f)\n",
                count, oneName ? "one name" : "many names",
                byGio ? "GIO file by file:" : "the delete command:", total, LongestGapMs(), refused,
                Load());
    std::fflush(stdout);
    std::filesystem::remove_all(trash);
}

// Rows of files alternately in a folder whose file system has a trash and in one on the
// shared-memory file system, which has none; all of them selected.
void ShowAlternatingRows(TMainForm& form, int count, TestSupport::SandboxTree& trashed,
                         TestSupport::SandboxTree& refused)
{
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        TestSupport::SandboxTree& tree = i % 2 == 0 ? trashed : refused;
        const std::string name = std::to_string(i).append(".bmp");
        tree.add(name, "x");
        paths.push_back(tree.path(name));
    }
    ShowRows(form, paths, false);
}

void PartialDelete(TMainForm& form, int count)
{
    const auto shm = TestSupport::OtherFileSystemFolder();
    if (!shm) {
        std::printf("no file system without a trash here\n");
        return;
    }
    TestSupport::SandboxTree trashed;
    TestSupport::SandboxTree refused{TestSupport::InFolder{*shm}};
    ShowAlternatingRows(form, count, trashed, refused);
    SetTrashConfirmationHook([](const QString&) { return true; });
    // The box is shown for real: it comes up once every file was tried, and is closed as soon
    // as its size is read; what follows is the rows' removal.
    const Clock::time_point start = Clock::now();
    Clock::time_point boxClosed = start;
    double boxUp = 0;
    double gapUntilBox = 0;
    int boxHeight = 0;
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxUp = SecondsSince(start);
            gapUntilBox = LongestGapMs();
            boxHeight = box->height();
            box->close();
            closer.stop();
            boxClosed = Clock::now();
        }
    });
    closer.start();
    ResetLongestPumpGap();
    form.bt_DeleteFileClick();
    const double total = SecondsSince(start);
    const double rows = SecondsSince(boxClosed);
    SetTrashConfirmationHook({});
    std::printf("%6d rows, every other refused: delete %.2f s; box up after %.2f s, %d px tall "
                "(screen %d px), longest gap until then %.1f ms; rows removed in %.3f s, %d left "
                "(load %.1f)\n",
                count, total, boxUp, boxHeight,
                QApplication::primaryScreen()->availableGeometry().height(), gapUntilBox, rows,
                form.ListView1->ListItemCount(), Load());
    std::fflush(stdout);
}

// Every selected row's file goes to the trash: no box follows, so the longest gap is the
// delete's own. Either all count rows are selected, or every other row of 2 × count, a run of
// the selection of its own each.
void WholeDelete(TMainForm& form, int count, bool everyOther)
{
    TestSupport::SandboxTree files;
    std::vector<std::string> paths;
    for (int i = 0; i < (everyOther ? 2 * count : count); ++i) {
        const std::string name = std::to_string(i).append(".bmp");
        files.add(name, "x");
        paths.push_back(files.path(name));
    }
    ShowRows(form, paths, everyOther);
    SetTrashConfirmationHook([](const QString&) { return true; });
    ResetLongestPumpGap();
    const Clock::time_point start = Clock::now();
    form.bt_DeleteFileClick();
    const double total = SecondsSince(start);
    SetTrashConfirmationHook({});
    std::printf("%6d of %zu rows, %s trashed: delete %.2f s, longest gap %.1f ms, %d left "
                "(load %.1f)\n",
                count, paths.size(), everyOther ? "every other" : "all", total, LongestGapMs(),
                form.ListView1->ListItemCount(), Load());
    std::fflush(stdout);
}

// Every other row of 2 × count selected, a run of the selection of its own each, copied and
// then moved, from their buttons, within the shared-memory file system, whose files need no wait
// for a disk: what is left is the command's own work per row.
void FragmentedTransfer(TMainForm& form, int count, bool move)
{
    const auto shm = TestSupport::OtherFileSystemFolder();
    if (!shm) {
        std::printf("no shared-memory file system here\n");
        return;
    }
    TestSupport::SandboxTree source{TestSupport::InFolder{*shm}};
    const TestSupport::SandboxTree target{TestSupport::InFolder{*shm}};
    std::vector<std::string> paths;
    for (int i = 0; i < 2 * count; ++i) {
        const std::string name = std::to_string(i).append(".bmp");
        source.add(name, "x");
        paths.push_back(source.path(name));
    }
    ShowRows(form, paths, true);
    ProcessPendingMessages();
    // The whole command from its click, timed from the moment the folder chooser is answered.
    Clock::time_point start = Clock::now();
    QTimer::singleShot(0, [&start, folder = target.root().string()] {
        DirectoryDialogUnit::DirectoryPath = folder;
        DirectoryDialogUnit::DirectoryDialogForm->bt_OkClick();
        ResetLongestPumpGap();
        start = Clock::now();
    });
    if (move) {
        form.bt_MoveFileClick();
    } else {
        form.bt_CopyFileClick();
    }
    ProcessPendingMessages();
    const auto placed = std::distance(std::filesystem::directory_iterator(target.root()),
                                      std::filesystem::directory_iterator());
    std::printf("%6d of %d rows, every other: %s %.2f s, longest gap %.1f ms; %td files placed, "
                "%d rows left (load %.1f)\n",
                count, 2 * count, move ? "move" : "copy", SecondsSince(start), LongestGapMs(),
                placed, form.ListView1->ListItemCount(), Load());
    std::fflush(stdout);
}

// One file of the given size copied from the shared-memory file system into the usual
// temporary folder, which lie on different file systems here: the copy's time and the longest
// wait between two pumps of the window meanwhile.
void CopyAcross(TMainForm& form, std::size_t bytes)
{
    const auto shm = TestSupport::OtherFileSystemFolder();
    if (!shm) {
        std::printf("no second file system here\n");
        return;
    }
    TestSupport::SandboxTree source{TestSupport::InFolder{*shm}};
    const TestSupport::SandboxTree target;
    source.add("big.bmp", std::string(bytes, 'b'));
    form.ListView1->Clear();
    form.ListView1->SetItemCaption(form.ListView1->AddListItem(), source.path("big.bmp"));
    form.ListView1->ShowAddedRows();
    form.ListView1->selectAll();
    ResetLongestPumpGap();
    ProcessPendingMessages();
    const Clock::time_point start = Clock::now();
    form.CopySelectedFiles(target.root().string());
    ProcessPendingMessages();
    std::printf("copy of %zu MiB to another file system: %.2f s, longest gap between pumps "
                "%.1f ms (load %.1f)\n",
                bytes >> 20, SecondsSince(start), LongestGapMs(), Load());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    OffscreenProgram program(argc, argv);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) {
        counts = {10'000, 20'000};
    }
    for (const int count : {1'000, 2'000, 4'000}) {
        for (const bool oneName : {true, false}) {
            DeleteOfNames(program.form(), count, oneName, true);
            DeleteOfNames(program.form(), count, oneName, false);
        }
    }
    for (const int count : counts) {
        PartialDelete(program.form(), count);
        WholeDelete(program.form(), count, false);
        WholeDelete(program.form(), count, true);
        FragmentedTransfer(program.form(), count, false);
        FragmentedTransfer(program.form(), count, true);
    }
    CopyAcross(program.form(), std::size_t{1} << 30);
}
