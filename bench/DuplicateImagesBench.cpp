// Times the duplicate search "by Images" through the real main window (offscreen), end to end,
// at both strengths, over each folder tree given (the sets of the peers' perfset-gen.sh, in
// growing size) or, without one, over a generated tree of 2,000 BMP files: 1,000 distinct
// noise pictures, 500 exact copies of some of them and 500 copies made lighter. Each tree is
// searched in a process of its own, so its peak memory is its own. Prints a growth table: the
// number of pictures, the seconds of both strengths, findimagedupes on one thread at -t 100 over
// the same tree in the same run and the ratios of its time to ours, the peak memory, the longest
// gap between two pumps and the longest wait of a timer of the window's thread at each strength
// (both counting the stretches before the first and after the last), the processor seconds the
// window's thread spent in each strength and the load average when the row began; then how the
// times grow from the first tree to the last, as the exponent of the number of pictures.
//
// DuplicateImagesBench [--no-peer] [FOLDER...]
#include "BmpWriter.h"
#include "GeneratedPictures.h"
#include "OffscreenProgram.h"
#include "WindowWaits.h"

#include "application/Application.h"
#include "rtl/PathText.h"

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Distinct = 1'000;
constexpr int ExactCopies = 500;
constexpr int LighterCopies = 500;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Distinct picture k lies in folder k mod PictureFolders; its copies lie in other folders, so the
// walk meets most copies well after their original.
void MakeTree(TestSupport::SandboxTree& tree)
{
    std::mt19937 random(20240601);
    const auto write = [&tree](int folder, const std::string& name,
                               const TestSupport::BmpPicture& picture) {
        tree.add(PictureFolder(folder) + name, TestSupport::EncodeBmp(picture));
    };
    for (int k = 0; k < Distinct; ++k) {
        const TestSupport::BmpPicture picture =
            TestSupport::Noise(random, PictureWidth, PictureHeight);
        write(k, "pic" + std::to_string(k) + ".bmp", picture);
        if (k < ExactCopies) {
            write(k + 7, "copy" + std::to_string(k) + ".bmp", picture);
        } else if (k - ExactCopies < LighterCopies) {
            write(k + 13, "lighter" + std::to_string(k) + ".bmp",
                  TestSupport::Shifted(picture, CopyLightening));
        }
    }
}

// The processor time of the calling thread, in seconds.
double ThreadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double PeakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// findimagedupes on one thread, only identical fingerprints; -1 when it is not installed.
double TimeFindImageDupes(const std::string& root, int& groups)
{
    groups = 0;
    if (std::system("command -v findimagedupes >/dev/null 2>&1") != 0) {
        return -1.0;
    }
    const std::string command = "OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1 findimagedupes -t 100 "
                                "-R -- '" +
                                root + "' 2>/dev/null";
    const Clock::time_point start = Clock::now();
    FILE* output = ::popen(command.c_str(), "r");
    if (output != nullptr) {
        for (int c = std::fgetc(output); c != EOF; c = std::fgetc(output)) {
            groups += c == '\n' ? 1 : 0;
        }
        ::pclose(output);
    }
    return SecondsSince(start);
}

// What one tree's searches give, as the child process prints it on one line.
struct TreeFigures {
    std::size_t files = 0;
    double identicalSeconds = 0;
    double similarSeconds = 0;
    double identicalGapMs = 0;
    double similarGapMs = 0;
    double identicalTimerMs = 0;
    double similarTimerMs = 0;
    double identicalWindowSeconds = 0;
    double similarWindowSeconds = 0;
    double peakMegabytes = 0;
    int identicalRows = 0;
    int identicalBlocks = 0;
    int similarRows = 0;
    int similarBlocks = 0;
};

// Both strengths over one tree in this process; prints the figures on one line.
int SearchOneTree(int argc, char** argv, const std::string& root)
{
    OffscreenProgram program(argc, argv);
    TMainForm& form = program.form();
    form.bt_FindDuplicateClick();
    form.DirectoryEdit->setCaption(PathToText(root));
    form.rg_SearchDuplicate->setItemIndex(3);
    TreeFigures figures;
    WindowWaits waits;
    for (const int strength : {0, 1}) {
        form.rg_ImagesDuplicate->setItemIndex(strength);
        ResetLongestPumpGap();
        waits.Start();
        const Clock::time_point start = Clock::now();
        const double windowStart = ThreadSeconds();
        form.bt_SearchDuplicateClick();
        program.WaitForPreview();
        const double seconds = SecondsSince(start);
        (strength == 0 ? figures.identicalTimerMs : figures.similarTimerMs) =
            waits.LongestMilliseconds();
        (strength == 0 ? figures.identicalWindowSeconds : figures.similarWindowSeconds) =
            ThreadSeconds() - windowStart;
        const double gap = std::chrono::duration<double, std::milli>(LongestPumpGap()).count();
        const int rows = form.ListView1->ListItemCount();
        (strength == 0 ? figures.identicalSeconds : figures.similarSeconds) = seconds;
        (strength == 0 ? figures.identicalGapMs : figures.similarGapMs) = gap;
        (strength == 0 ? figures.identicalRows : figures.similarRows) = rows;
        (strength == 0 ? figures.identicalBlocks : figures.similarBlocks) = MainUnit::BlockCount;
    }
    figures.files = MainUnit::FoundPaths->size();
    std::printf("%zu %f %f %f %f %f %d %d %d %d %f %f %f %f\n", figures.files,
                figures.identicalSeconds, figures.similarSeconds, figures.identicalGapMs,
                figures.similarGapMs, PeakMegabytes(), figures.identicalRows,
                figures.identicalBlocks, figures.similarRows, figures.similarBlocks,
                figures.identicalWindowSeconds, figures.similarWindowSeconds,
                figures.identicalTimerMs, figures.similarTimerMs);
    return 0;
}

bool SearchInChild(const std::string& self, const std::string& root, TreeFigures& figures)
{
    const std::string command = "'" + self + "' --one '" + root + "'";
    FILE* output = ::popen(command.c_str(), "r");
    if (output == nullptr) {
        return false;
    }
    const int read =
        std::fscanf(output, "%zu %lf %lf %lf %lf %lf %d %d %d %d %lf %lf %lf %lf", &figures.files,
                    &figures.identicalSeconds, &figures.similarSeconds, &figures.identicalGapMs,
                    &figures.similarGapMs, &figures.peakMegabytes, &figures.identicalRows,
                    &figures.identicalBlocks, &figures.similarRows, &figures.similarBlocks,
                    &figures.identicalWindowSeconds, &figures.similarWindowSeconds,
                    &figures.identicalTimerMs, &figures.similarTimerMs);
    return ::pclose(output) == 0 && read == 14;
}

double Exponent(double firstTime, double lastTime, std::size_t firstN, std::size_t lastN)
{
    return std::log(lastTime / firstTime) /
           std::log(static_cast<double>(lastN) / static_cast<double>(firstN));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--one") {
        return SearchOneTree(argc, argv, argv[2]);
    }
    bool peer = true;
    std::vector<std::string> roots;
    for (int k = 1; k < argc; ++k) {
        if (std::string(argv[k]) == "--no-peer") {
            peer = false;
        } else {
            roots.emplace_back(argv[k]);
        }
    }
    TestSupport::SandboxTree generated;
    if (roots.empty()) {
        std::printf("making a tree of %d pictures...\n", Distinct + ExactCopies + LighterCopies);
        MakeTree(generated);
        roots.push_back(generated.root().string());
    }

    std::printf("%7s %10s %10s %10s %8s %8s %8s %9s %9s %9s %9s %8s %8s %6s  %s\n", "N",
                "Identical", "Similar", "peer", "peer/I", "peer/S", "peak MB", "gap I ms",
                "gap S ms", "timer I", "timer S", "win I s", "win S s", "load",
                "rows/blocks I, S; peer groups");
    std::vector<TreeFigures> table;
    for (const std::string& root : roots) {
        const double load = LoadAverage();
        TreeFigures figures;
        if (!SearchInChild(argv[0], root, figures)) {
            std::printf("the search over %s failed\n", root.c_str());
            return 1;
        }
        int groups = 0;
        const double peerSeconds = peer ? TimeFindImageDupes(root, groups) : -1.0;
        std::printf("%7zu %9.2fs %9.2fs %9.2fs %7.1fx %7.1fx %8.0f %9.1f %9.1f %9.1f %9.1f "
                    "%8.2f %8.2f %6.1f  %d/%d, %d/%d; %d\n",
                    figures.files, figures.identicalSeconds, figures.similarSeconds, peerSeconds,
                    peerSeconds / figures.identicalSeconds, peerSeconds / figures.similarSeconds,
                    figures.peakMegabytes, figures.identicalGapMs, figures.similarGapMs,
                    figures.identicalTimerMs, figures.similarTimerMs,
                    figures.identicalWindowSeconds, figures.similarWindowSeconds, load,
                    figures.identicalRows, figures.identicalBlocks, figures.similarRows,
                    figures.similarBlocks, groups);
        std::fflush(stdout);
        table.push_back(figures);
    }
    if (table.size() > 1) {
        const TreeFigures& first = table.front();
        const TreeFigures& last = table.back();
        std::printf(
            "growth from %zu to %zu pictures: Identical N^%.2f, Similar N^%.2f\n", first.files,
            last.files,
            Exponent(first.identicalSeconds, last.identicalSeconds, first.files, last.files),
            Exponent(first.similarSeconds, last.similarSeconds, first.files, last.files));
    }
    return 0;
}
