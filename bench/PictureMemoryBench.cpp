// Prints the memory that previewing a file (loading it into an image view) and making its
// thumbnail take at their peak and how long they take, beside the size of the file's picture
// at 24 bits per pixel, for big pictures, a small picture in a huge sparse file, pictures too
// big to hold and files whose headers understate what they decode to (a GIF whose screen is
// much bigger than its frame, an icon whose PNG is much bigger than its directory says), and
// for files built to make a reader read far more than their picture needs (an icon whose PNG
// entry claims 3,000,000,000 bytes of a sparse file, an XPM whose one row runs 1.5 GB), with
// ample memory and within a 2.5 GB address space. Then the same for the thumbnails of many
// links of one picture made at once on the background pool, as an image search makes them:
// a big BMP, and pictures whose decoders hold more than the picture beside it (a progressive
// JPEG, a GIF whose frame restores what was under it, an icon holding a 16-bit PNG). Each load
// runs in a child process of its own, whose peak resident size the system reports. Last, run-
// length pictures whose pixel data lies gigabytes into a sparse file, alone and as links, and
// pictures one pixel wide and millions of rows high.
//   PictureMemoryBench [WORD]     only the measurements whose names hold WORD
#include "imaging/TImageEnIO.h"
#include "imaging/TImageEnMView.h"
#include "imaging/TImageEnView.h"
#include "imaging/Thumbnail.h"

#include "WorkAhead.h"

#include "BmpWriter.h"
#include "GifAndIconFiles.h"
#include "HostileBmp.h"
#include "Sandbox.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double MiB = 1024.0 * 1024.0;
constexpr std::int64_t LimitedAddressSpace = std::int64_t{2'500'000} * 1024;

// The measurements to make: those whose names hold this word.
std::string wanted;

bool isWanted(const char* name)
{
    return std::string(name).find(wanted) != std::string::npos;
}

void limitAddressSpace(std::int64_t bytes)
{
    if (bytes > 0) {
        const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        ::setrlimit(RLIMIT_AS, &limit);
    }
}

// The peak memory of a child process that does the work and the seconds it takes; the child's
// exit says whether the file was read.
double childPeakMiB(const std::function<bool()>& work, bool& read, double& seconds)
{
    // Nothing the parent has yet to print may be printed by the child again.
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    read = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / MiB;
}

// What a load adds to the peak of a child that does nothing.
void printPeakOf(const char* what, const std::function<bool()>& work)
{
    bool read = false;
    double seconds = 0;
    const double idle = childPeakMiB([] { return true; }, read, seconds);
    const double peak = childPeakMiB(work, read, seconds);
    std::printf("  %-10s %-8s peak %+8.1f MiB (%7.1f MiB in all) %8.3f s\n", what,
                read ? "read" : "refused", peak - idle, peak, seconds);
}

void measure(const char* name, const std::string& path, double pixels,
             std::int64_t addressSpaceLimit = 0)
{
    if (!isWanted(name)) {
        return;
    }
    std::printf("%-40s 24-bit size %8.1f MiB%s\n", name, pixels * 3 / MiB,
                addressSpaceLimit > 0 ? ", within 2.5 GB" : "");
    printPeakOf("preview", [&] {
        limitAddressSpace(addressSpaceLimit);
        TImageEnView view;
        view.resize(100, 100);
        return view.ViewIO().LoadImageFile(path);
    });
    printPeakOf("thumbnail", [&] {
        limitAddressSpace(addressSpaceLimit);
        TImageEnMView store;
        store.ThumbnailFilter = rfNone;
        return store.LoadThumbnailFromFile(store.AppendThumbnailSlot(), path);
    });
}

void write(const std::filesystem::path& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path.string()));
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The thumbnails of every path made ahead on the background pool and taken in order, as an
// image search makes them; the child fails unless every one was read.
void measureManyAtOnce(const char* name, const std::vector<std::string>& paths,
                       std::int64_t addressSpaceLimit)
{
    std::printf("%s\n", name);
    printPeakOf("thumbnails", [&] {
        limitAddressSpace(addressSpaceLimit);
        using Thumbnails = WorkAhead<std::optional<TIEBitmap>>;
        Thumbnails thumbnails(
            paths.size(), [&](std::size_t i) { return ThumbnailOfFile(paths[i], rfNone); }, 4,
            Thumbnails::Unbegun::MadeBesideWindow);
        std::size_t read = 0;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            read += thumbnails.Take(i).has_value() ? 1U : 0U;
        }
        std::printf("  %zu of %zu thumbnails read\n", read, paths.size());
        std::fflush(stdout);
        return read == paths.size();
    });
}

// The picture and links to it, count paths in all.
std::vector<std::string> linksTo(const std::filesystem::path& picture, int count)
{
    std::vector<std::string> links{picture.string()};
    for (int i = 1; i < count; ++i) {
        links.push_back(picture.string() + ".link" + std::to_string(i) + ".bmp");
        std::filesystem::create_hard_link(picture, links.back());
    }
    return links;
}

void measureLinks(const char* name, const std::filesystem::path& picture, int count = 40)
{
    if (!isWanted(name)) {
        return;
    }
    const std::vector<std::string> links = linksTo(picture, count);
    measureManyAtOnce(name, links, 0);
    measureManyAtOnce("the same within a 2.5 GB address space", links, LimitedAddressSpace);
}

// A 6000 x 6000 picture of smooth colours that compresses well.
QImage smoothPicture(QImage::Format format)
{
    QImage picture(6000, 6000, format);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixelColor(x, y, QColor(x % 256, y % 256, (x / 256 + y / 256) % 256));
        }
    }
    return picture;
}

// A file of the given bytes followed by a hole, so that its length is fileSize, then the
// given tail; sparse, so it takes no room on disk.
void writeSparse(const std::filesystem::path& path, const std::string& head,
                 std::uintmax_t fileSize, const std::string& tail = {})
{
    write(path, head);
    std::filesystem::resize_file(path, fileSize - tail.size());
    QFile file(QString::fromStdString(path.string()));
    file.open(QIODevice::Append);
    file.write(tail.data(), static_cast<qint64>(tail.size()));
}

// A picture one pixel wide and rows high at the given bits per pixel, all its rows in a sparse
// file.
void measureTall(const std::filesystem::path& folder, int rows, int bitsPerPixel)
{
    char name[64];
    std::snprintf(name, sizeof name, "1 x %d BMP, %d bit%s", rows, bitsPerPixel,
                  bitsPerPixel > 1 ? "s" : "");
    const std::filesystem::path path = folder / "tall.bmp";
    const std::uintmax_t palette = bitsPerPixel <= 8 ? 8 : 0;
    TestSupport::WriteSparseBmp(
        path, 1, rows, 54 + palette + std::uintmax_t{4} * static_cast<std::uintmax_t>(rows),
        bitsPerPixel);
    measure(name, path.string(), rows);
    std::filesystem::remove(path);
}

// A run-length picture of 16 x 16 pixels in three colours.
std::string runLengthPicture()
{
    TestSupport::BmpPicture picture = TestSupport::Filled(16, 16, 0);
    picture.bitsPerPixel = 8;
    picture.runLength = true;
    picture.palette = {0x000000, 0xFF0000, 0x00FF00};
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] = static_cast<std::uint32_t>(i / 16 % 3);
    }
    return TestSupport::EncodeBmp(picture);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TestSupport::SandboxHome home;
    QApplication application(argc, argv);
    wanted = argc > 1 ? argv[1] : "";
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

    write(folder / "gif.bmp", TestSupport::GifBytes({16384, 8192, 0, 0, 1, 1, false}));
    measure("35-byte GIF, 16384 x 8192 screen", (folder / "gif.bmp").string(), 16384.0 * 8192);
    QImage twoColours(16384, 8192, QImage::Format_Mono);
    twoColours.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    twoColours.fill(0);
    write(folder / "icon.bmp", TestSupport::IconWithPng(TestSupport::PngBytes(twoColours), 1, 1));
    twoColours = QImage();
    measure("icon, 1 x 1 entry, 16384 x 8192 PNG", (folder / "icon.bmp").string(), 16384.0 * 8192);

    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::red);
    writeSparse(folder / "claim.bmp",
                TestSupport::IconWithPng(TestSupport::PngBytes(small), 16, 16, 3'000'000'000),
                std::uintmax_t{3'000'000'100});
    writeSparse(folder / "row.bmp",
                "/* XPM */\nstatic char *row[] = {\n\"1 1 1 1\",\n\"a c red\",\n\"a",
                std::uintmax_t{1'500'000'000}, "\"};\n");
    for (const std::int64_t limit : {std::int64_t{0}, LimitedAddressSpace}) {
        measure("icon, PNG entry claims 3,000,000,000 B", (folder / "claim.bmp").string(), 256,
                limit);
        measure("1 x 1 XPM, row string of 1.5 GB", (folder / "row.bmp").string(), 1, limit);
    }
    std::filesystem::remove(folder / "claim.bmp");
    std::filesystem::remove(folder / "row.bmp");

    // One 32-bit picture of 16384 x 8192 (512 MiB decoded) and links to it.
    TestSupport::WriteSparseBmp(folder / "big.bmp", 16384, 8192,
                                54 + std::uintmax_t{16384} * 8192 * 4, 32);
    measureLinks("40 links of a 32-bit 16384 x 8192 BMP", folder / "big.bmp");

    {
        QImageWriter progressive(QString::fromStdString((folder / "progressive.bmp").string()),
                                 "jpeg");
        progressive.setProgressiveScanWrite(true);
        progressive.write(smoothPicture(QImage::Format_RGB32));
    }
    measureLinks("40 links of a progressive 6000 x 6000 JPEG", folder / "progressive.bmp");
    write(folder / "restoring.bmp",
          TestSupport::GifBytes({6000, 6000, 0, 0, 6000, 6000, false, 3}));
    measureLinks("40 links of a 6000 x 6000 GIF restoring", folder / "restoring.bmp");
    write(folder / "deep.bmp",
          TestSupport::IconWithPng(TestSupport::PngBytes(smoothPicture(QImage::Format_RGBX64)), 0,
                                   0));
    measureLinks("40 links of an icon, 6000 x 6000 16-bit PNG", folder / "deep.bmp");

    // Run-length pictures whose stream lies far into a sparse file.
    const std::string runLength = runLengthPicture();
    TestSupport::WriteBmpWithPixelDataAt(folder / "far.bmp", runLength, 3'000'000'000U);
    for (const std::int64_t limit : {std::int64_t{0}, LimitedAddressSpace}) {
        measure("16 x 16 run-length BMP, data at 3 GB", (folder / "far.bmp").string(), 256, limit);
    }
    TestSupport::WriteBmpWithPixelDataAt(folder / "far1g.bmp", runLength, 1'000'000'000U);
    measureLinks("12 links of a run-length BMP, data at 1 GB", folder / "far1g.bmp", 12);

    // Pictures one pixel wide and millions of rows high.
    for (const int rows : {1 << 22, 1 << 27}) {
        for (const int bits : {24, 32, 1}) {
            measureTall(folder, rows, bits);
        }
    }
    std::filesystem::remove_all(folder);
    return 0;
}
