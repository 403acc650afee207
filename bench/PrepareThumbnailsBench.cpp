// Times the thumbnail preparation of an image search over generated trees of 24-bit BMP files
// and, in the same run, `cat` reading the same files to /dev/null. The files have just been
// written, so both read them from the page cache.
//   PrepareThumbnailsBench [small|large|all]   (all by default)
#include "MainUnit.h"

#include "application/Application.h"

#include "BmpWriter.h"
#include "Sandbox.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The name printed for a tree, how many files it holds and the width and height of the one picture
// every file repeats.
struct TreeSpec {
    const char* name;
    int files;
    int width;
    int height;
};

// Wall-clock seconds of one call of work, measured on the steady clock so that clock changes do
// not skew it.
double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Writes spec.files identical BMP files into a new temporary folder and lists them as the search's
// results. It then times PrepareThumbnails over them and `cat` over the same files, prints both
// and deletes the folder.
void run(const TreeSpec& spec)
{
    const std::filesystem::path folder = TestSupport::MakeTemporaryFolder("orvane-bench-");
    TestSupport::BmpPicture picture = TestSupport::Filled(spec.width, spec.height, 0);
    // A multiplicative hash of the pixel's index, masked to its low 24 bits, gives neighbouring
    // pixels unrelated colours.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] = static_cast<std::uint32_t>(i * 2654435761U) & 0xFFFFFFU;
    }
    const std::string bytes = TestSupport::EncodeBmp(picture);
    // Cleared so that a second tree run in the same process does not also list the first tree's
    // files, which are already deleted.
    MainUnit::FoundPaths->clear();
    for (int i = 0; i < spec.files; ++i) {
        const std::string path = folder.string() + "/" + std::to_string(i) + ".bmp";
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        MainUnit::FoundPaths->push_back(path);
    }
    // Counts the whole encoded file, header included. For "large", each file holds 4000 x 3000 x 3
    // = 36,000,000 bytes of pixels, so 50 files come to about 1,800 MB.
    const double megabytes = static_cast<double>(bytes.size()) * spec.files / 1e6;

    // Empties the thumbnail view so that preparation starts from no thumbnails.
    MainUnit::MainForm->ImageEnMView1->ClearThumbnails();
    const double ours = secondsOf([] { MainUnit::MainForm->PrepareThumbnails(); });
    // The folder is quoted and the glob left outside the quotes, so the shell still expands *.bmp.
    const std::string command = "cat '" + folder.string() + "'/*.bmp > /dev/null";
    const double cat = secondsOf([&] {
        // A failing `cat` is reported, but its time is still printed.
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "cat failed\n");
        }
    });
    std::printf("%s: %d files of %d x %d, %.0f MB\n", spec.name, spec.files, spec.width,
                spec.height, megabytes);
    std::printf("  PrepareThumbnails  %8.3f s  %8.1f files/s  %8.1f MB/s\n", ours,
                spec.files / ours, megabytes / ours);
    std::printf("  cat > /dev/null    %8.3f s  %8.1f files/s  %8.1f MB/s\n", cat, spec.files / cat,
                megabytes / cat);
    std::filesystem::remove_all(folder);
}

} // namespace

int main(int argc, char** argv)
{
    // Keeps a platform already chosen in the environment and otherwise uses the offscreen one.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const std::string which = argc > 1 ? argv[1] : "all";
    // The main form and FoundPaths must exist before run, which uses both.
    CreateAppForm(MainUnit::MainForm);
    MainUnit::FoundPaths = std::make_unique<PathList>();
    if (which == "small" || which == "all") {
        run({"small", 2000, 640, 480});
    }
    if (which == "large" || which == "all") {
        run({"large", 50, 4000, 3000});
    }
    DestroyAppForms();
    return 0;
}
