// Times find in files "by Sample Image" through the real main window (offscreen) over a
// generated tree of 2,000 BMP files: 1,800 distinct noise pictures, 100 exact copies of the
// sample and 100 copies of it made lighter. The sample is opened through "Open Image" from a
// folder of its own; prints the wall time and rows of a search at each strength.
#include "BmpWriter.h"
#include "GeneratedPictures.h"
#include "OffscreenProgram.h"
#include "SaveDialogUnit.h"

#include "application/Application.h"
#include "rtl/PathText.h"

#include <QTimer>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Distinct = 1'800;
constexpr int ExactCopies = 100;
constexpr int LighterCopies = 100;

// Copies are spread over the folders between the distinct pictures.
void MakeTree(TestSupport::SandboxTree& tree, const TestSupport::BmpPicture& sample)
{
    std::mt19937 random(20240602);
    const auto write = [&tree](int k, const std::string& name,
                               const TestSupport::BmpPicture& picture) {
        tree.add(PictureFolder(k) + name + std::to_string(k) + ".bmp",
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

} // namespace

int main(int argc, char** argv)
{
    OffscreenProgram program(argc, argv);
    std::mt19937 random(7);
    const TestSupport::BmpPicture sample = TestSupport::Noise(random, PictureWidth, PictureHeight);
    TestSupport::SandboxTree sampleFolder;
    sampleFolder.add("sample.bmp", TestSupport::EncodeBmp(sample));
    TestSupport::SandboxTree tree;
    std::printf("making a tree of %d pictures...\n", Distinct + ExactCopies + LighterCopies);
    MakeTree(tree, sample);

    TMainForm& form = program.form();
    form.rg_FindFiles->setItemIndex(4);
    OpenSample(form, sampleFolder.root().string());
    if (form.ImageEnView1->HasNoImage()) {
        std::printf("the sample did not open\n");
        return 1;
    }
    form.DirectoryEdit->setCaption(PathToText(tree.root().string()));

    std::printf("%-10s %7s %7s %9s\n", "strength", "files", "rows", "seconds");
    const std::pair<int, const char*> strengths[] = {{0, "Identical"}, {1, "Similar"}};
    for (const auto& [index, name] : strengths) {
        form.rg_FindImages->setItemIndex(index);
        const Clock::time_point start = Clock::now();
        form.bt_FindClick();
        program.WaitForPreview();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%-10s %7zu %7d %9.3f\n", name, MainUnit::FoundPaths->size(),
                    form.ListView1->ListItemCount(), seconds);
    }
    return 0;
}
