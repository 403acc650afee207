// Times opening a folder of many subfolders in the dialogs' folder tree, offscreen: listing it,
// laying its rows out and drawing the first screenful (370 x 329, as in the folder chooser).
// Every tenth subfolder holds a folder of its own, the others three files. Each opening is made
// by a new tree, with the folders in the page cache after the first.
//   FolderTreeOpeningBench [SUBFOLDERS...]   (2000 and 20000 by default)
#include "shell/TVirtualExplorerTree.h"

#include "Sandbox.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Openings = 15;

std::filesystem::path MakeFolderOfSubfolders(int count)
{
    const std::filesystem::path folder = TestSupport::MakeTemporaryFolder("orvane-bench-");
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path sub = folder / ("folder " + std::to_string(i));
        if (i % 10 == 0) {
            std::filesystem::create_directories(sub / "inner");
            continue;
        }
        std::filesystem::create_directory(sub);
        for (const char* name : {"a.bmp", "b.txt", "c.bmp"}) {
            std::ofstream(sub / name) << name;
        }
    }
    return folder;
}

struct Opening {
    double listed; // listing the folder and laying out its rows
    double drawn;  // drawing the first screenful
};

Opening Open(const std::string& folder)
{
    TVirtualExplorerTree tree;
    tree.resize(370, 329);
    tree.show();
    QApplication::processEvents();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    tree.BrowseToPath(folder);
    const auto listed = Clock::now();
    tree.viewport()->repaint();
    const auto drawn = Clock::now();
    return {std::chrono::duration<double, std::milli>(listed - start).count(),
            std::chrono::duration<double, std::milli>(drawn - listed).count()};
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Run(int subfolders)
{
    const std::filesystem::path folder = MakeFolderOfSubfolders(subfolders);
    std::vector<double> listed;
    std::vector<double> drawn;
    std::vector<double> whole;
    for (int i = 0; i < Openings; ++i) {
        const Opening opening = Open(folder.string());
        listed.push_back(opening.listed);
        drawn.push_back(opening.drawn);
        whole.push_back(opening.listed + opening.drawn);
    }
    std::printf("%6d subfolders, medians of %d: list and lay out %8.2f ms  draw %8.2f ms  "
                "whole %8.2f ms (best %.2f)\n",
                subfolders, Openings, Median(listed), Median(drawn), Median(whole),
                *std::min_element(whole.begin(), whole.end()));
    std::filesystem::remove_all(folder);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const TestSupport::SandboxHome home;
    QApplication application(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {2000, 20000};
    }
    for (const int size : sizes) {
        Run(size);
    }
    return 0;
}
