// Times a find by extension through the real main window (offscreen) over two generated trees
// of 100,000 entries, 20,000 of them ".bmp" files: one six folder levels deep, and one single
// folder holding them all. For each it prints entries per second, the longest gap between two
// pumps in the walk and in the whole search, and the time `find` takes over the same tree.
// Usage: FindInFilesWalkBench [folder to keep the trees in]
#include "OffscreenProgram.h"

#include "application/Application.h"
#include "rtl/PathText.h"

#include <QRadioButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Entries = 100'000;
constexpr int BitmapFiles = 20'000;
constexpr int Branching = 4;
constexpr std::size_t DeepTreeDepth = 6;

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Folders first (Branching per folder, depth levels), then the files spread over every folder;
// every fifth file or so is a bitmap, its extension in varying case.
void MakeTree(const std::filesystem::path& root, std::size_t depth)
{
    std::filesystem::create_directories(root);
    std::vector<std::string> folders{root.string()};
    for (std::size_t level = 0, begin = 0; level < depth; ++level) {
        const std::size_t end = folders.size();
        for (std::size_t parent = begin; parent < end; ++parent) {
            for (int child = 0; child < Branching; ++child) {
                folders.push_back(folders[parent] + "/dir" + std::to_string(child));
                std::filesystem::create_directory(folders.back());
            }
        }
        begin = end;
    }
    const int files = Entries - static_cast<int>(folders.size() - 1);
    const char* const bitmapExtensions[] = {".bmp", ".BMP", ".Bmp"};
    const char* const otherExtensions[] = {".txt", ".png", ".bmpx", ""};
    for (int file = 0; file < files; ++file) {
        const bool bitmap = (static_cast<long long>(file) * BitmapFiles / files) !=
                            (static_cast<long long>(file + 1) * BitmapFiles / files);
        const std::string name = "file" + std::to_string(file) +
                                 (bitmap ? bitmapExtensions[file % 3] : otherExtensions[file % 4]);
        const std::string path =
            folders[static_cast<std::size_t>(file) % folders.size()] + "/" + name;
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (descriptor < 0 || ::write(descriptor, name.data(), name.size()) < 0) {
            std::perror(path.c_str());
            std::exit(1);
        }
        ::close(descriptor);
    }
}

double TimeFind(const std::filesystem::path& root)
{
    const std::string command =
        "find '" + root.string() + "' -iname '*.bmp' -printf '%s\\n' > /dev/null";
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "find failed\n");
    }
    return Seconds(Clock::now() - start);
}

struct Figures {
    int pumps = 0;
    Clock::duration longestGap{};
    Clock::duration longestWalkGap{};
    bool walking = false;
    Clock::time_point walkEnd{};
};

void TimeSearch(TMainForm& form, const std::filesystem::path& root, const char* what)
{
    std::printf("\n%s\n", what);
    form.DirectoryEdit->setCaption(PathToText(root.string()));
    form.rg_FindFiles->Button(1)->click();

    // Warm the file system's caches for both contenders alike.
    TimeFind(root);
    const double findSeconds = TimeFind(root);

    Figures figures;
    Clock::time_point lastPump = Clock::now();
    // The status says that the data is being prepared while the walk runs.
    const QString walkStatus = QStringLiteral("Data preparation...");
    SetPumpHook([&] {
        const Clock::time_point now = Clock::now();
        figures.longestGap = std::max(figures.longestGap, now - lastPump);
        lastPump = now;
        ++figures.pumps;
        const bool walking = form.Label4->Caption() == walkStatus;
        if (walking) {
            figures.longestWalkGap = figures.longestGap;
        } else if (figures.walking) {
            figures.walkEnd = now;
        }
        figures.walking = walking;
    });
    const Clock::time_point start = Clock::now();
    lastPump = start;
    form.bt_FindClick();
    const double searchSeconds = Seconds(Clock::now() - start);
    SetPumpHook({});

    std::printf("entries walked:        %d\n", Entries);
    std::printf("bitmap files found:    %zu (rows %d)\n", MainUnit::FoundPaths->size(),
                form.ListView1->ListItemCount());
    std::printf("pumps:                 %d\n", figures.pumps);
    std::printf("search time:           %.3f s (%.0f entries/s)\n", searchSeconds,
                Entries / searchSeconds);
    std::printf("walk / row loop:       %.3f s / %.3f s\n", Seconds(figures.walkEnd - start),
                Seconds(Clock::now() - figures.walkEnd));
    std::printf("longest pump gap:      %.2f ms in the walk, %.2f ms in the search\n",
                Seconds(figures.longestWalkGap) * 1000, Seconds(figures.longestGap) * 1000);
    std::printf("find -iname time:      %.3f s\n", findSeconds);
    std::printf("search / find:         %.2f\n", searchSeconds / findSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    OffscreenProgram program(argc, argv);

    // A folder given is kept: the trees are made in it on the first run and reused by the next
    // ones, since making them takes a while.
    const bool given = argc > 1;
    const std::filesystem::path root =
        given ? std::filesystem::path(argv[1]) : TestSupport::MakeTemporaryFolder("orvane-bench-");
    const std::pair<const char*, std::size_t> trees[] = {{"deep", DeepTreeDepth}, {"flat", 0}};
    for (const auto& [name, depth] : trees) {
        const std::filesystem::path tree = root / name;
        if (!std::filesystem::exists(tree)) {
            std::printf("making a tree of %d entries in %s...\n", Entries, tree.c_str());
            MakeTree(tree, depth);
        }
        TimeSearch(program.form(), tree,
                   depth > 0 ? "six folder levels deep:" : "one folder of every entry:");
    }

    if (!given) {
        std::filesystem::remove_all(root);
    }
    return 0;
}
