// Times the duplicate search "by Images" through the real main window (offscreen) over a
// generated tree of 2,000 BMP files: 1,000 distinct noise pictures, 500 exact copies of some of
// them and 500 copies made lighter. Prints the wall time, rows and blocks at each strength and,
// from the same run, the wall time of `findimagedupes -R` over the same tree.
#include "BmpWriter.h"
#include "GeneratedPictures.h"
#include "OffscreenProgram.h"

#include "application/Application.h"
#include "rtl/PathText.h"

#include <algorithm>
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
        const TestSupport::BmpPicture picture = Noise(random, PictureWidth, PictureHeight);
        write(k, "pic" + std::to_string(k) + ".bmp", picture);
        if (k < ExactCopies) {
            write(k + 7, "copy" + std::to_string(k) + ".bmp", picture);
        } else if (k - ExactCopies < LighterCopies) {
            write(k + 13, "lighter" + std::to_string(k) + ".bmp", Lighter(picture, CopyLightening));
        }
    }
}

double TimeFindImageDupes(const std::string& root, int& groups)
{
    const std::string command = "findimagedupes -R -- '" + root + "' 2>/dev/null";
    const Clock::time_point start = Clock::now();
    FILE* output = ::popen(command.c_str(), "r");
    groups = 0;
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
    TestSupport::SandboxTree tree;
    std::printf("making a tree of %d pictures...\n", Distinct + ExactCopies + LighterCopies);
    MakeTree(tree);

    TMainForm& form = program.form();
    form.bt_FindDuplicateClick();
    form.DirectoryEdit->setCaption(PathToText(tree.root().string()));
    form.rg_SearchDuplicate->setItemIndex(3);

    std::printf("%-10s %7s %7s %7s %9s\n", "strength", "files", "rows", "blocks", "seconds");
    const std::pair<int, const char*> strengths[] = {{0, "Identical"}, {1, "Similar"}};
    for (const auto& [index, name] : strengths) {
        form.rg_ImagesDuplicate->setItemIndex(index);
        const Clock::time_point start = Clock::now();
        form.bt_SearchDuplicateClick();
        const double seconds = SecondsSince(start);
        std::printf("%-10s %7zu %7d %7d %9.3f\n", name, MainUnit::FoundPaths->size(),
                    form.ListView1->ListItemCount(), MainUnit::BlockCount, seconds);
    }

    int groups = 0;
    const double peerSeconds = TimeFindImageDupes(tree.root().string(), groups);
    std::printf("findimagedupes -R: %.3f s, %d groups\n", peerSeconds, groups);
    return 0;
}
