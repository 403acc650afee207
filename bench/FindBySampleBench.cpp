// Times find in files "by Sample Image" through the real main window (offscreen), at both
// strengths, over a generated tree of 20,000 BMP files: ten hard-linked copies of a set of
// 2,000, which holds 1,800 distinct noise pictures, 100 exact copies of the sample and 100
// copies of it made lighter. Given a sample and folders, it searches those instead. The sample
// is opened through "Open Image" from a folder of its own. Prints, per strength, the files,
// the rows, the wall time, the longest gap between two pumps and the longest wait of a timer of
// the window's thread (both counting the stretches before the first and after the last), and
// the load average when the search began.
//
// FindBySampleBench [SAMPLE FOLDER...]
#include "BmpWriter.h"
#include "GeneratedPictures.h"
#include "OffscreenProgram.h"
#include "SaveDialogUnit.h"
#include "WindowWaits.h"

#include "application/Application.h"
#include "rtl/PathText.h"

#include <QTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Distinct = 1'800;
constexpr int ExactCopies = 100;
constexpr int LighterCopies = 100;
constexpr int SetCopies = 10;

// Copies are spread over the folders between the distinct pictures.
void MakeSet(TestSupport::SandboxTree& tree, const std::string& set,
             const TestSupport::BmpPicture& sample)
{
    std::mt19937 random(20240602);
    const auto write = [&](int k, const std::string& name, const TestSupport::BmpPicture& picture) {
        tree.add(set + PictureFolder(k) + name + std::to_string(k) + ".bmp",
                 TestSupport::EncodeBmp(picture));
    };
    for (int k = 0; k < Distinct; ++k) {
        write(k, "pic", TestSupport::Noise(random, PictureWidth, PictureHeight));
    }
    const TestSupport::BmpPicture lighter = TestSupport::Shifted(sample, CopyLightening);
    for (int k = 0; k < ExactCopies; ++k) {
        write(k, "copy", sample);
    }
    for (int k = 0; k < LighterCopies; ++k) {
        write(k, "lighter", lighter);
    }
}

// The first set written, the others hard links to its files: a big tree quickly made.
void MakeTree(TestSupport::SandboxTree& tree, const TestSupport::BmpPicture& sample)
{
    MakeSet(tree, "copy0/", sample);
    for (int copy = 1; copy < SetCopies; ++copy) {
        std::filesystem::copy(tree.root() / "copy0", tree.root() / ("copy" + std::to_string(copy)),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::create_hard_links);
    }
}

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// "Open Image" with the dialog's tree on the sample's folder, whose only file is then
// selected, and "Open" pressed.
void OpenSample(TMainForm& form, const std::string& folder)
{
    TSaveDialogForm* dialog = SaveDialogUnit::SaveDialogForm;
    QTimer::singleShot(0, dialog, [dialog, folder] {
        dialog->ExplorerTree1->BrowseToPath(folder);
        dialog->bt_OpenImageClick();
    });
    form.bt_OpenImageClick();
}

void SearchAtBothStrengths(OffscreenProgram& program, const std::string& root)
{
    TMainForm& form = program.form();
    form.DirectoryEdit->setCaption(PathToText(root));
    WindowWaits waits;
    const std::pair<int, const char*> strengths[] = {{0, "Identical"}, {1, "Similar"}};
    for (const auto& [index, name] : strengths) {
        form.rg_FindImages->setItemIndex(index);
        const double load = LoadAverage();
        ResetLongestPumpGap();
        waits.Start();
        const Clock::time_point start = Clock::now();
        form.bt_FindClick();
        program.WaitForPreview();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double timerMs = waits.LongestMilliseconds();
        const double gapMs = std::chrono::duration<double, std::milli>(LongestPumpGap()).count();
        std::printf("%-10s %7zu %7d %9.3f %8.1f %8.1f %6.1f\n", name, MainUnit::FoundPaths->size(),
                    form.ListView1->ListItemCount(), seconds, gapMs, timerMs, load);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    OffscreenProgram program(argc, argv);
    TestSupport::SandboxTree sampleFolder;
    TestSupport::SandboxTree generated;
    std::vector<std::string> roots;
    if (argc >= 3) {
        sampleFolder.add("sample.bmp", FileBytes(argv[1]));
        roots.assign(argv + 2, argv + argc);
    } else {
        std::mt19937 random(7);
        const TestSupport::BmpPicture sample =
            TestSupport::Noise(random, PictureWidth, PictureHeight);
        sampleFolder.add("sample.bmp", TestSupport::EncodeBmp(sample));
        std::printf("making a tree of %d pictures...\n",
                    (Distinct + ExactCopies + LighterCopies) * SetCopies);
        MakeTree(generated, sample);
        roots.push_back(generated.root().string());
    }

    TMainForm& form = program.form();
    form.rg_FindFiles->setItemIndex(4);
    OpenSample(form, sampleFolder.root().string());
    if (form.ImageEnView1->HasNoImage()) {
        std::printf("the sample did not open\n");
        return 1;
    }
    std::printf("%-10s %7s %7s %9s %8s %8s %6s\n", "strength", "files", "rows", "seconds", "gap ms",
                "timer ms", "load");
    for (const std::string& root : roots) {
        SearchAtBothStrengths(program, root);
    }
    return 0;
}
