// Prints how the file commands cope with large numbers: a delete to the trash of N rows of
// which every other file is refused (it lies on a file system without a trash), and the message
// box that names the refused files: how long each takes and how tall the box is; and a copy of
// 1 GiB to another file system: how long the window waits meanwhile.
//   FileOperationsBench [N...]   (default 10000 20000)
#include "OffscreenProgram.h"

#include "application/TrashConfirmation.h"

#include <QApplication>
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

// Rows of files alternately in a folder whose file system has a trash and in one on the
// shared-memory file system, which has none; all of them selected.
void ShowAlternatingRows(TMainForm& form, int count, TestSupport::SandboxTree& trashed,
                         TestSupport::SandboxTree& refused)
{
    form.ListView1->Clear();
    for (int i = 0; i < count; ++i) {
        TestSupport::SandboxTree& tree = i % 2 == 0 ? trashed : refused;
        const std::string name = std::to_string(i).append(".bmp");
        tree.add(name, "x");
        form.ListView1->SetItemCaption(form.ListView1->AddListItem(), tree.path(name));
    }
    form.ListView1->ShowAddedRows();
    form.ListView1->selectAll();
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
    int boxHeight = 0;
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxUp = SecondsSince(start);
            boxHeight = box->height();
            box->close();
            closer.stop();
            boxClosed = Clock::now();
        }
    });
    closer.start();
    form.bt_DeleteFileClick();
    const double total = SecondsSince(start);
    const double rows = SecondsSince(boxClosed);
    SetTrashConfirmationHook({});
    std::printf("%6d rows, every other refused: delete %.2f s; box up after %.2f s, %d px tall "
                "(screen %d px); rows removed in %.3f s, %d left\n",
                count, total, boxUp, boxHeight,
                QApplication::primaryScreen()->availableGeometry().height(), rows,
                form.ListView1->ListItemCount());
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
                "%.1f ms\n",
                bytes >> 20, SecondsSince(start),
                std::chrono::duration<double, std::milli>(LongestPumpGap()).count());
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
    for (const int count : counts) {
        PartialDelete(program.form(), count);
    }
    CopyAcross(program.form(), std::size_t{1} << 30);
}
