// Times the duplicate search by name, by date and by size through the real main window
// (offscreen) over a generated tree of 5,000 ".bmp" files, 500 of which repeat another file's
// name, size and day in another folder, and prints the figures of each type.
#include "OffscreenProgram.h"

#include "application/Application.h"
#include "rtl/PathText.h"

#include <QDateTime>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Files = 5'000;
constexpr int Repeated = Files / 10;
constexpr int Distinct = Files - Repeated;
constexpr int Folders = 50;

std::string FolderName(int folder)
{
    return "dir" + std::to_string(folder);
}

// Distinct file k: its own name, 100 + k bytes and its own day. Every ninth distinct file is
// repeated with the same name, size and last write in another folder.
void MakeTree(TestSupport::SandboxTree& tree)
{
    const std::int64_t noon = QDateTime(QDate(2024, 6, 1), QTime(12, 0)).toSecsSinceEpoch();
    const auto write = [&tree](int folder, int k, std::int64_t when) {
        const std::filesystem::path path =
            tree.add(FolderName(folder) + "/img" + std::to_string(k) + ".bmp",
                     std::string(static_cast<std::size_t>(100 + k), 'x'));
        TestSupport::SetLastWriteTime(path, when);
    };
    for (int k = 0; k < Distinct; ++k) {
        const std::int64_t when = noon - static_cast<std::int64_t>(k) * 86'400;
        write(k % Folders, k, when);
        if (k % 9 == 0 && k / 9 < Repeated) {
            write((k % Folders + Folders / 2) % Folders, k, when);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    OffscreenProgram program(argc, argv);

    std::printf("making a tree of %d files...\n", Files);
    TestSupport::SandboxTree tree;
    MakeTree(tree);

    TMainForm& form = program.form();
    form.bt_FindDuplicateClick();
    form.DirectoryEdit->setCaption(PathToText(tree.root().string()));

    long long pumps = 0;
    SetPumpHook([&pumps] { ++pumps; });
    const std::pair<int, const char*> types[] = {{0, "by name"}, {1, "by date"}, {2, "by size"}};
    std::printf("%-8s %7s %7s %7s %11s %9s\n", "type", "files", "rows", "blocks", "pumps",
                "seconds");
    for (const auto& [index, name] : types) {
        form.rg_SearchDuplicate->setItemIndex(index);
        pumps = 0;
        const Clock::time_point start = Clock::now();
        form.bt_SearchDuplicateClick();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%-8s %7zu %7d %7d %11lld %9.3f\n", name, MainUnit::FoundPaths->size(),
                    form.ListView1->ListItemCount(), MainUnit::BlockCount, pumps, seconds);
    }
    SetPumpHook({});

    return 0;
}
