// Times the duplicate search "by Images" through the real main window (offscreen), end to end,
// at both strengths, over a folder tree given as the first argument (the 2,000-picture set of
// the peers' perfset-gen.sh) or, without one, over a generated tree of 2,000 BMP files: 1,000
// distinct noise pictures, 500 exact copies of some of them and 500 copies made lighter. Prints
// for each strength the wall time, rows, blocks, the longest gap between two pumps and the
// peak memory so far; then, from the same run, findimagedupes on one thread at -t 100 over
// the same tree and the ratios of its time to ours.
#include "BmpWriter.h"
#include "GeneratedPictures.h"
#include "OffscreenProgram.h"

#include "application/Application.h"
#include "rtl/PathText.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

} // namespace

int main(int argc, char** argv)
{
    OffscreenProgram program(argc, argv);
    TestSupport::SandboxTree generated;
    std::string root;
    if (argc > 1) {
        root = argv[1];
    } else {
        std::printf("making a tree of %d pictures...\n", Distinct + ExactCopies + LighterCopies);
        MakeTree(generated);
        root = generated.root().string();
    }

    TMainForm& form = program.form();
    form.bt_FindDuplicateClick();
    form.DirectoryEdit->setCaption(PathToText(root));
    form.rg_SearchDuplicate->setItemIndex(3);

    std::printf("%-10s %7s %7s %7s %9s %12s %9s\n", "strength", "files", "rows", "blocks",
                "seconds", "longest gap", "peak MB");
    const std::pair<int, const char*> strengths[] = {{0, "Identical"}, {1, "Similar"}};
    std::vector<double> seconds;
    for (const auto& [index, name] : strengths) {
        form.rg_ImagesDuplicate->setItemIndex(index);
        ResetLongestPumpGap();
        const Clock::time_point start = Clock::now();
        form.bt_SearchDuplicateClick();
        seconds.push_back(SecondsSince(start));
        const double gap = std::chrono::duration<double, std::milli>(LongestPumpGap()).count();
        std::printf("%-10s %7zu %7d %7d %9.3f %9.2f ms %9.0f\n", name, MainUnit::FoundPaths->size(),
                    form.ListView1->ListItemCount(), MainUnit::BlockCount, seconds.back(), gap,
                    PeakMegabytes());
    }

    int groups = 0;
    const double peerSeconds = TimeFindImageDupes(root, groups);
    if (peerSeconds < 0) {
        std::printf("findimagedupes is not installed\n");
        return 0;
    }
    std::printf("findimagedupes -t 100, one thread: %.3f s, %d groups\n", peerSeconds, groups);
    std::printf("findimagedupes / Identical: %.1fx, findimagedupes / Similar: %.1fx\n",
                peerSeconds / seconds[0], peerSeconds / seconds[1]);
    return 0;
}
