// Prints the memory that previewing a file (loading it into an image view) and making its
// thumbnail take at their peak, beside the size of the file's picture at 24 bits per pixel,
// for big pictures, a small picture in a huge sparse file and pictures too big to hold. Each
// load runs in a child process of its own, whose peak the system reports.
//   PictureMemoryBench
#include "imaging/TImageEnIO.h"
#include "imaging/TImageEnMView.h"
#include "imaging/TImageEnView.h"

#include "BmpWriter.h"
#include "HostileBmp.h"
#include "Sandbox.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double MiB = 1024.0 * 1024.0;

// The peak memory of a child process that does the work; the child's exit says whether the
// file was read.
double childPeakMiB(const std::function<bool()>& work, bool& read)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    read = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / MiB;
}

// What a load adds to the peak of a child that does nothing.
void printPeakOf(const char* what, const std::function<bool()>& work)
{
    bool read = false;
    const double idle = childPeakMiB([] { return true; }, read);
    const double peak = childPeakMiB(work, read);
    std::printf("  %-10s %-8s peak %+8.1f MiB\n", what, read ? "read" : "refused", peak - idle);
}

void measure(const char* name, const std::string& path, double pixels)
{
    std::printf("%-40s 24-bit size %8.1f MiB\n", name, pixels * 3 / MiB);
    printPeakOf("preview", [&] {
        TImageEnView view;
        view.resize(100, 100);
        return view.ViewIO().LoadImageFile(path);
    });
    printPeakOf("thumbnail", [&] {
        TImageEnMView store;
        store.ThumbnailFilter = rfNone;
        return store.LoadThumbnailFromFile(store.AppendThumbnailSlot(), path);
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TestSupport::SandboxHome home;
    QApplication application(argc, argv);
    const std::filesystem::path folder = TestSupport::MakeTemporaryFolder("orvane-bench-");

    TestSupport::BmpPicture photo = TestSupport::Filled(6000, 4000, 0);
    for (std::size_t i = 0; i < photo.pixels.size(); ++i) {
        photo.pixels[i] = static_cast<std::uint32_t>(i * 2654435761U) & 0xFFFFFFU;
    }
    TestSupport::WriteBmp(folder / "photo.bmp", photo);
    photo = {};

    QImage gradient(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < gradient.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(gradient.scanLine(y));
        for (int x = 0; x < gradient.width(); ++x) {
            row[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
        }
    }
    gradient.save(QString::fromStdString((folder / "png.bmp").string()), "PNG");
    gradient = QImage();

    TestSupport::WriteBmp(folder / "small.bmp", TestSupport::Filled(2, 2, 0xFF0000));
    std::filesystem::resize_file(folder / "small.bmp", std::uintmax_t{3} << 30);
    TestSupport::WriteSparseBmp(folder / "huge.bmp", 100000, 100000,
                                54 + std::uintmax_t{300000} * 100000);

    measure("6000 x 4000 BMP, 24 bits", (folder / "photo.bmp").string(), 6000.0 * 4000);
    measure("6000 x 4000 PNG named .bmp", (folder / "png.bmp").string(), 6000.0 * 4000);
    measure("2 x 2 BMP in a 3 GiB sparse file", (folder / "small.bmp").string(), 4);
    measure("100000 x 100000 BMP, 30 GB sparse", (folder / "huge.bmp").string(), 1e10);
    std::filesystem::remove_all(folder);
    return 0;
}
