// Times Ctrl+A in the result list through the real main window (offscreen), from the key to the
// window drawn again: over 300 rows of one 3000 x 2000 picture (links to one file, so the rows
// are many and the disk holds the picture once) and over 100,000 rows of empty files. Prints the
// rows, the seconds and how often the preview was drawn anew.
#include "OffscreenProgram.h"

#include "BmpWriter.h"

#include "application/Application.h"
#include "rtl/PathText.h"

#include <QKeyEvent>
#include <QRadioButton>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Names built by appending, which GCC 12 does not mistake for overlapping copies.
std::string Numbered(const char* prefix, int k, const char* suffix)
{
    std::string name(prefix);
    name += std::to_string(k);
    name += suffix;
    return name;
}

void LinkPicture(TestSupport::SandboxTree& tree, int rows, int width, int height)
{
    const std::filesystem::path first = tree.root() / "p0.bmp";
    TestSupport::WriteBmp(first, TestSupport::Filled(width, height, 0x336699));
    for (int k = 1; k < rows; ++k) {
        std::filesystem::create_hard_link(first, tree.root() / Numbered("p", k, ".bmp"));
    }
}

void MakeEmptyFiles(TestSupport::SandboxTree& tree, int files)
{
    constexpr int PerFolder = 1'000;
    for (int k = 0; k < files; ++k) {
        tree.add(Numbered("d", k / PerFolder, "/") + Numbered("e", k, ".bmp"));
    }
}

// Finds every ".bmp" of the tree, then presses Ctrl+A in the list.
void TimeSelectAll(OffscreenProgram& program, const char* name,
                   const TestSupport::SandboxTree& tree)
{
    TMainForm& form = program.form();
    form.DirectoryEdit->setCaption(PathToText(tree.root().string()));
    form.bt_FindClick();
    program.WaitForPreview();
    ProcessPendingMessages();
    const std::uint64_t redisplaysBefore = form.ImageEnView2->Redisplays();
    const Clock::time_point start = Clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(form.ListView1, &press);
    program.WaitForPreview();
    ProcessPendingMessages();
    form.ListView1->viewport()->repaint();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "%-32s %8d %8d %9.3f %10llu\n", name, form.ListView1->ListItemCount(),
        form.ListView1->SelectedCount(), seconds,
        static_cast<unsigned long long>(form.ImageEnView2->Redisplays() - redisplaysBefore));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    OffscreenProgram program(argc, argv);
    TMainForm& form = program.form();
    form.rg_FindFiles->Button(1)->click();

    std::printf("%-32s %8s %8s %9s %10s\n", "Ctrl+A over", "rows", "selected", "seconds",
                "redisplays");
    {
        TestSupport::SandboxTree tree;
        LinkPicture(tree, 300, 3000, 2000);
        TimeSelectAll(program, "300 rows of a 3000x2000 picture", tree);
    }
    {
        TestSupport::SandboxTree tree;
        MakeEmptyFiles(tree, 100'000);
        TimeSelectAll(program, "100,000 rows of empty files", tree);
    }
    return 0;
}
