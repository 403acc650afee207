/*
 * Tests picture loading end to end. It covers the pixel format chosen for each kind of BMP, direct
 * 24-bit and run-length decoding checked against Qt's decoder, refusal of damaged, hostile and
 * oversized files, and limits on memory and bytes read for huge or sparse files. It also covers
 * the retry of loads that ran out of memory and the headers and offsets that every path must treat
 * alike. Files are written into a SandboxTree. readEveryWay reads each one through
 * LoadPictureFile, a TImageEnMView thumbnail slot and a TImageEnView, and SetPictureLoadHook
 * observes or forces the outcome of each load attempt.
 */
#include "imaging/PictureLoading.h"
#include "imaging/PictureConversion.h"
#include "imaging/PictureMemoryBudget.h"
#include "imaging/PlaceholderPicture.h"
#include "imaging/TImageEnIO.h"
#include "imaging/TImageEnMView.h"
#include "imaging/TImageEnView.h"
#include "imaging/Thumbnail.h"

#include "BmpWriter.h"
#include "GifAndIconFiles.h"
#include "HostileBmp.h"
#include "Sandbox.h"

#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/resource.h>

using TestSupport::BmpPicture;
using TestSupport::EncodeBmp;

namespace {

// Builds an indexed BmpPicture. pixels holds width * height palette indices in reading order from
// the top-left, so index y * width + x is the pixel at x, y.
BmpPicture indexed(int bits, std::vector<std::uint32_t> palette, std::vector<std::uint32_t> pixels,
                   int width, int height)
{
    BmpPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = bits;
    picture.palette = std::move(palette);
    picture.pixels = std::move(pixels);
    return picture;
}

// Writes the bytes under the given name in a fresh sandbox and loads them. The name lets a test
// choose the extension, and the sandbox is removed only after the load has returned.
std::optional<TIEBitmap> loadBytes(const std::string& name, const std::string& bytes)
{
    TestSupport::SandboxTree tree;
    tree.add(name, bytes);
    return LoadPictureFile(tree.path(name));
}

constexpr std::uintmax_t GiB = std::uintmax_t{1} << 30;

// The most memory this process has held at once so far, in bytes.
std::int64_t peakMemory()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is given in kilobytes on Linux, hence the factor 1024. It is a peak that never
    // falls, so a difference between two readings shows only growth beyond the earlier peak.
    return std::int64_t{usage.ru_maxrss} * 1024;
}

// A count of this process's input so far: "rchar" the bytes it has read, "syscr" its reads.
std::int64_t inputSoFar(const std::string& counter)
{
    // The file holds "key: value" pairs. The loop reads pairs until it meets the counter, and
    // gives 0 when the file or the counter is absent.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value) {
        if (key == counter + ":") {
            return value;
        }
    }
    return 0;
}

// Every way the program reads a picture file: as a picture, as a thumbnail and into a view.
struct Reads {
    bool picture;
    bool thumbnail;
    bool view;
};

Reads readEveryWay(const std::string& path)
{
    TImageEnMView store;
    // rfNone, the same filter that ThumbnailOfFile is given elsewhere in these tests.
    store.ThumbnailFilter = rfNone;
    const bool thumbnail = store.LoadThumbnailFromFile(store.AppendThumbnailSlot(), path);
    // A thumbnail that failed must leave the placeholder in slot 0, checked by its width and its
    // pixel at 50, 50.
    if (!thumbnail) {
        const TIEBitmap& placeholder = store.ThumbnailBitmap(0).Pixels();
        EXPECT_EQ(placeholder.BitmapWidth(), PlaceholderPicture().BitmapWidth());
        EXPECT_EQ(placeholder.PixelColor(50, 50), PlaceholderPicture().PixelColor(50, 50));
    }
    TImageEnView view;
    // A view that refused the file must hold no image, and a view that took it must hold one.
    const bool shown = view.ViewIO().LoadImageFile(path);
    EXPECT_EQ(view.HasNoImage(), !shown);
    // The view and the thumbnail store are still alive when LoadPictureFile runs last, on its own.
    return Reads{LoadPictureFile(path).has_value(), thumbnail, shown};
}

} // namespace

TEST(PictureLoading, EachSourceComesInTheFormatItsContentNeeds)
{
    // A 1-bit picture stays ie1g only when its palette is black and white, in either order. Any
    // other palette, and every deeper source, comes as ie24RGB. The pixels {1, 0, 0, 1} form a
    // diagonal, so the top-left pixel shows index 1's colour: white for the first case, black for
    // the second.
    const struct {
        const char* name;
        BmpPicture picture;
        TIEPixelFormat format;
        TColorBGR topLeft;
    } cases[] = {
        {"black and white", indexed(1, {0x000000, 0xFFFFFF}, {1, 0, 0, 1}, 2, 2), ie1g,
         MakeColorBGR(255, 255, 255)},
        {"white and black palette", indexed(1, {0xFFFFFF, 0x000000}, {1, 0, 0, 1}, 2, 2), ie1g,
         MakeColorBGR(0, 0, 0)},
        {"two colours in one bit", indexed(1, {0xFF0000, 0x0000FF}, {1, 0, 0, 1}, 2, 2), ie24RGB,
         MakeColorBGR(0, 0, 255)},
        {"4 bits", indexed(4, {0, 0x102030, 0xA0B0C0}, {2, 1, 1, 2}, 2, 2), ie24RGB,
         MakeColorBGR(0xA0, 0xB0, 0xC0)},
        {"8 bits", indexed(8, {0, 0x102030}, {1, 0, 0, 1}, 2, 2), ie24RGB,
         MakeColorBGR(0x10, 0x20, 0x30)},
        {"24 bits", TestSupport::Rgb24({{0x112233, 0}, {0, 0}}), ie24RGB,
         MakeColorBGR(0x11, 0x22, 0x33)},
    };
    for (const auto& c : cases) {
        // Both row orders are written, so the top-left pixel must come out the same whether the
        // file stores its rows from the bottom or from the top.
        for (const bool topDown : {false, true}) {
            BmpPicture picture = c.picture;
            picture.topDown = topDown;
            const std::optional<TIEBitmap> bitmap = loadBytes("p.bmp", EncodeBmp(picture));
            ASSERT_TRUE(bitmap.has_value()) << c.name;
            EXPECT_EQ(bitmap->PixelFormatOfBitmap(), c.format) << c.name;
            EXPECT_EQ(bitmap->PixelColor(0, 0), c.topLeft) << c.name << " top-down " << topDown;
            EXPECT_EQ(bitmap->PixelColor(1, 0), bitmap->PixelColor(0, 1)) << c.name;
        }
    }
}

TEST(PictureLoading, Plain24BitFilesReadStraightIntoTheBitmapAsQtReadsThem)
{
    // Rows of 3, 6, 9, 15 and 111 bytes need 1, 2, 3, 1 and 1 bytes of padding in the file, so
    // every nonzero amount of padding is read.
    for (const int width : {1, 2, 3, 5, 37}) {
        for (const bool topDown : {false, true}) {
            BmpPicture picture = TestSupport::Filled(width, 3, 0);
            picture.topDown = topDown;
            for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
                // Each index is scrambled into a 24-bit colour, so neighbouring pixels differ and
                // a mistake in row or byte order shows.
                picture.pixels[i] = static_cast<std::uint32_t>((i + 1) * 2654435761U) & 0xFFFFFFU;
            }
            TestSupport::SandboxTree tree;
            tree.add("p.bmp", EncodeBmp(picture));
            const std::optional<TIEBitmap> direct = LoadPictureFile(tree.path("p.bmp"));
            const std::optional<QImage> byQt = ReadPictureFile(tree.path("p.bmp"));
            ASSERT_TRUE(direct.has_value() && byQt.has_value()) << width;
            // Qt's decoding of the same file, passed through BitmapFromImage, is what the direct
            // read must match byte for byte.
            const TIEBitmap oracle = BitmapFromImage(*byQt);
            ASSERT_EQ(direct->BitmapWidth(), oracle.BitmapWidth());
            ASSERT_EQ(direct->BitmapHeight(), oracle.BitmapHeight());
            ASSERT_EQ(direct->PixelFormatOfBitmap(), ie24RGB);
            for (int y = 0; y < 3; ++y) {
                EXPECT_EQ(std::vector<std::uint8_t>(direct->RowPointer(y),
                                                    direct->RowPointer(y) + direct->RowLength()),
                          std::vector<std::uint8_t>(oracle.RowPointer(y),
                                                    oracle.RowPointer(y) + oracle.RowLength()))
                    << width << " wide, top-down " << topDown << ", row " << y;
            }
        }
    }
}

TEST(PictureLoading, AlphaPictureKeepsItsAlpha)
{
    // Two pixels: the first opaque, with alpha 0xFF and colour 0x102030, and the second made fully
    // transparent black below.
    BmpPicture picture = TestSupport::Filled(2, 1, 0xFF102030);
    picture.bitsPerPixel = 32;
    picture.pixels[1] = 0x00000000;
    const std::optional<TIEBitmap> bitmap = loadBytes("a.bmp", EncodeBmp(picture));
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->PixelFormatOfBitmap(), ie32RGB);
    const std::uint8_t* row = bitmap->RowPointer(0);
    // The bytes of each 32-bit pixel are stored blue, green, red, alpha: 0x30, 0x20, 0x10, 255,
    // then four zeros. The transparent pixel keeps alpha 0.
    EXPECT_EQ(std::vector<int>(row, row + 8),
              (std::vector<int>{0x30, 0x20, 0x10, 255, 0, 0, 0, 0}));
}

TEST(PictureLoading, FormatComesFromTheContentBeforeTheExtension)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    // PNG content under a .bmp name must still be decoded as PNG.
    const std::optional<TIEBitmap> png =
        loadBytes("really-a-png.bmp", TestSupport::PngBytes(image));
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->BitmapWidth(), 3);
    EXPECT_EQ(png->PixelColor(2, 0), MakeColorBGR(10, 20, 30));

    const std::optional<TIEBitmap> bmp =
        loadBytes("really-a-bmp.png", EncodeBmp(TestSupport::Filled(2, 2, 0x0A141E)));
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->PixelColor(1, 1), MakeColorBGR(10, 20, 30));
}

TEST(PictureLoading, SoundRunLengthPictureLoads)
{
    // The stream reads as pairs: four pixels of index 1, end of row, four pixels of index 0, end
    // of picture. The first row in the stream is the bottom one, so row 1 from the top is the
    // index-1 row and row 0 is the index-0 row.
    const std::optional<TIEBitmap> bitmap = loadBytes(
        "r.bmp", TestSupport::RunLengthBmp(TestSupport::BytesOf({4, 1, 0, 0, 4, 0, 0, 1})));
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->PixelColor(3, 1), MakeColorBGR(255, 255, 255));
    EXPECT_EQ(bitmap->PixelColor(3, 0), MakeColorBGR(0, 0, 0));
}

TEST(PictureLoading, RunLengthRowsMayRunIntoTheirPaddingButNoFurther)
{
    // 37 pixels fill 10 of a padded row's 40: runs of 16-colour indices in threes, and a last
    // run of index 0 from column 34 on that the writer carries into the padding.
    const auto striped = [](int shift) {
        // 37 x 23 pixels at 8 bits, with an empty palette that the loop below fills with 16
        // entries.
        BmpPicture picture = indexed(8, {}, std::vector<std::uint32_t>(37 * 23), 37, 23);
        picture.runLength = true;
        for (std::uint32_t i = 0; i < 16; ++i) {
            picture.palette.push_back(i * 0x100F01U);
        }
        for (int y = 0; y < 23; ++y) {
            for (int x = 0; x < 37; ++x) {
                picture.pixels[static_cast<std::size_t>(y * 37 + x)] =
                    x >= 34 ? 0 : static_cast<std::uint32_t>((x / 3 + y + shift) % 16);
            }
        }
        return picture;
    };
    const BmpPicture first = striped(0);
    const std::optional<TIEBitmap> one = loadBytes("one.bmp", EncodeBmp(first));
    // The same pattern shifted by 5, so that every pixel's expected index differs from the first
    // picture's.
    const std::optional<TIEBitmap> other = loadBytes("other.bmp", EncodeBmp(striped(5)));
    ASSERT_TRUE(one.has_value());
    ASSERT_TRUE(other.has_value());
    ASSERT_EQ(one->BitmapWidth(), 37);
    ASSERT_EQ(one->BitmapHeight(), 23);
    bool differ = false;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            // The expected colour is the palette entry of the index that was written, split from
            // 0xRRGGBB into its three bytes.
            const std::uint32_t rgb =
                first.palette[first.pixels[static_cast<std::size_t>(y * 37 + x)]];
            ASSERT_EQ(one->PixelColor(x, y), MakeColorBGR(static_cast<std::uint8_t>(rgb >> 16),
                                                          static_cast<std::uint8_t>(rgb >> 8),
                                                          static_cast<std::uint8_t>(rgb)))
                << x << ", " << y;
            differ = differ || one->PixelColor(x, y) != other->PixelColor(x, y);
        }
    }
    // Shows that the shifted picture loaded differently, so the matches above did not come from
    // two loads that came out the same.
    EXPECT_TRUE(differ);

    // Five pixels wide, the rows are padded to eight.
    using TestSupport::BytesOf;
    // Bytes pair up as in BMP's 8-bit run-length scheme: (count, index) is a run, (0, 0) ends a
    // row, (0, 1) ends the picture, (0, 2, dx, dy) is a jump, and (0, n, ...) gives n literal
    // indices padded to an even count. A row may reach column 8 but not column 9.
    const struct {
        const char* name;
        std::string stream;
        bool loads;
    } cases[] = {
        {"runs to the padded width", BytesOf({8, 1, 0, 0, 8, 1, 0, 0, 0, 1}), true},
        {"run past the padded width", BytesOf({9, 1, 0, 0, 0, 1}), false},
        {"jump to the padded width", BytesOf({0, 2, 8, 0, 0, 0, 0, 1}), true},
        {"jump past the padded width", BytesOf({0, 2, 9, 0, 0, 0, 0, 1}), false},
        {"literal run into the padding", BytesOf({0, 7, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loadBytes("r.bmp", TestSupport::RunLengthBmp(c.stream, 5)).has_value(), c.loads)
            << c.name;
    }
}

TEST(PictureLoading, PixelsARunLengthStreamSkipsTakeTheFirstPaletteColour)
{
    // Index 0 is a colour of its own among 256; every other index is white.
    std::vector<std::uint32_t> palette(256, 0xFFFFFF);
    palette[0] = 0x204060;
    const TColorBGR skipped = MakeColorBGR(0x20, 0x40, 0x60);
    const TColorBGR drawn = MakeColorBGR(255, 255, 255);
    using TestSupport::BytesOf;
    // The stream starts with the bottom row; the expected colours are listed from the top.
    const struct {
        // A worked example is "jump", read from the bottom row. Index 1 is set at x 0, a jump of
        // dx 2 lands on x 3, where index 1 is set again, and the row ends. The top row then gets
        // four pixels. The bottom row's x 1 and x 2 are the skipped ones, items 5 and 6 of the
        // list.
        const char* name;
        std::string stream;
        std::vector<bool> skippedFromTheTop;
    } cases[] = {
        {"jump",
         BytesOf({1, 1, 0, 2, 2, 0, 1, 1, 0, 0, 4, 1, 0, 1}),
         {false, false, false, false, false, true, true, false}},
        {"jump to the next row",
         BytesOf({2, 1, 0, 2, 0, 1, 2, 1, 0, 1}),
         {true, true, false, false, false, false, true, true}},
        {"row ended early",
         BytesOf({2, 1, 0, 0, 4, 1, 0, 1}),
         {false, false, false, false, false, false, true, true}},
        {"picture ended early",
         BytesOf({4, 1, 0, 1}),
         {true, true, true, true, false, false, false, false}},
    };
    for (const auto& c : cases) {
        // Width 4 with the 256-entry palette. The same bytes are loaded twice under different
        // names, and the two results must match, so the skipped pixels come out alike on every
        // load.
        const std::string bytes = TestSupport::RunLengthBmp(c.stream, 4, palette);
        const std::optional<TIEBitmap> first = loadBytes("first.bmp", bytes);
        const std::optional<TIEBitmap> second = loadBytes("second.bmp", bytes);
        ASSERT_TRUE(first.has_value()) << c.name;
        ASSERT_TRUE(second.has_value()) << c.name;
        for (int i = 0; i < 8; ++i) {
            // i runs over the 8 pixels in reading order from the top-left. For example, i = 5 is x
            // 1, y 1.
            const int x = i % 4;
            const int y = i / 4;
            EXPECT_EQ(first->PixelColor(x, y),
                      c.skippedFromTheTop[static_cast<std::size_t>(i)] ? skipped : drawn)
                << c.name << " at " << x << ", " << y;
            EXPECT_EQ(first->PixelColor(x, y), second->PixelColor(x, y)) << c.name;
        }
    }
}

TEST(PictureLoading, RunLengthPicturesThatFillEveryPixelLoadAsQtReadsThem)
{
    // Four pixels by two, a palette of 16 colours; both streams name every pixel.
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < 16; ++i) {
        palette.push_back(i * 0x0F1E2DU);
    }
    using TestSupport::BytesOf;
    // Turns the header into a 4-bit one. Byte 28 is the low byte of the bits-per-pixel field, and
    // byte 30 is the low byte of the compression field, where 2 names BMP's 4-bit run-length
    // scheme.
    const auto withFourBits = [](std::string bytes) {
        bytes[28] = 4;
        bytes[30] = 2;
        return bytes;
    };
    // The 8-bit stream fills the bottom row with one pixel of index 3 and the literals 7, 8, 9
    // plus a pad byte, then the top row with four pixels of 15. The 4-bit stream fills the bottom
    // row with a run alternating 1 and 2, then the top row with the literal nibbles 3, 4, 5, F.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"8 bits", TestSupport::RunLengthBmp(BytesOf({1, 3, 0, 3, 7, 8, 9, 0, 0, 0, 4, 15, 0, 1}),
                                             4, palette)},
        {"4 bits", withFourBits(TestSupport::RunLengthBmp(
                       BytesOf({4, 0x12, 0, 0, 0, 4, 0x34, 0x5F, 0, 0, 0, 1}), 4, palette))},
    };
    for (const auto& c : cases) {
        // Qt decodes the very same bytes, and its pixels are what the loader must reproduce.
        const QImage byQt = QImage::fromData(QByteArray::fromStdString(c.bytes), "BMP");
        const std::optional<TIEBitmap> ours = loadBytes("r.bmp", c.bytes);
        ASSERT_FALSE(byQt.isNull()) << c.name;
        ASSERT_TRUE(ours.has_value()) << c.name;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const QColor colour = byQt.pixelColor(x, y);
                EXPECT_EQ(ours->PixelColor(x, y),
                          MakeColorBGR(static_cast<std::uint8_t>(colour.red()),
                                       static_cast<std::uint8_t>(colour.green()),
                                       static_cast<std::uint8_t>(colour.blue())))
                    << c.name << " at " << x << ", " << y;
            }
        }
    }
}

TEST(PictureLoading, DamagedOrHostileFilesAreNotPictures)
{
    for (const auto& file : TestSupport::HostileBmpFiles()) {
        EXPECT_FALSE(loadBytes("bad.bmp", file.bytes).has_value()) << file.name;
    }
    // A path under a folder that does not exist gives no value rather than failing in another way.
    EXPECT_FALSE(LoadPictureFile("/nonexistent/missing.bmp").has_value());
}

TEST(BigPictureFile, ASmallPictureInAHugeFileCostsOnlyItsOwnBytes)
{
    TestSupport::SandboxTree tree;
    TestSupport::WriteBmp(tree.root() / "bmp.bmp", TestSupport::Filled(2, 2, 0xFF0000));
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    tree.add("png.bmp", TestSupport::PngBytes(red));
    const std::int64_t before = peakMemory();
    for (const char* name : {"bmp.bmp", "png.bmp"}) {
        // Grows the file to 3 GiB with zeros after the picture's own bytes. The load must still
        // succeed and read only what the picture needs.
        std::filesystem::resize_file(tree.root() / name, 3 * GiB);
        const std::optional<TIEBitmap> picture = LoadPictureFile(tree.path(name));
        ASSERT_TRUE(picture.has_value()) << name;
        EXPECT_EQ(picture->BitmapWidth(), 2) << name;
        EXPECT_EQ(picture->PixelColor(1, 1), MakeColorBGR(255, 0, 0)) << name;
        const Reads reads = readEveryWay(tree.path(name));
        EXPECT_TRUE(reads.thumbnail && reads.view) << name;
    }
    // Over both files and all of their reads, the peak may grow by less than 256 MiB, far below
    // the 3 GiB each file claims.
    EXPECT_LT(peakMemory() - before, std::int64_t{256} << 20);
}

TEST(BigPictureFile, PicturesTooBigToHoldAreRefusedLikeDamagedFiles)
{
    TestSupport::SandboxTree tree;
    // 100000 x 100000 at 24 bits, every row present: 30 GB.
    TestSupport::WriteSparseBmp(tree.root() / "huge.bmp", 100000, 100000,
                                54 + std::uintmax_t{300000} * 100000);
    // One row more than the largest picture allowed, 16384 pixels wide.
    const int rows = static_cast<int>(LargestPicturePixels / 16384) + 1;
    // The declared size counts 3 bytes per pixel and no padding, since a row of 16384 * 3 bytes is
    // already a multiple of 4.
    TestSupport::WriteSparseBmp(tree.root() / "over.bmp", 16384, rows,
                                54 + std::uintmax_t{16384} * 3 * static_cast<std::uintmax_t>(rows));
    // A PNG named ".bmp" of 16384 x 16384 pixels: a few kilobytes of file.
    QImage mono(16384, 16384, QImage::Format_Mono);
    mono.fill(0);
    tree.add("png.bmp", TestSupport::PngBytes(mono));
    // The same PNG as the first image of an icon whose directory says 1 x 1.
    tree.add("icon-png.bmp", TestSupport::IconWithPng(TestSupport::PngBytes(mono), 1, 1));
    mono = QImage();
    // A 35-byte GIF whose one pixel lies on a 16384 x 8192 screen.
    const std::string gif = TestSupport::GifBytes({16384, 8192, 0, 0, 1, 1, false});
    ASSERT_EQ(gif.size(), 35U);
    tree.add("gif.bmp", gif);
    // An icon whose directory entry leaves the sides to its image's header, 16384 x 8192.
    std::string icon = TestSupport::IconBytes({0, 0, 1, 1});
    // Writes value little-endian into the four bytes of icon starting at offset.
    const auto put32 = [&](std::size_t offset, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            icon[offset + i] = static_cast<char>(value >> (8 * i));
        }
    };
    // Offset 22 follows the 6-byte icon header and one 16-byte directory entry. +4 and +8 are then
    // the width and height fields of the image's BMP info header. An icon's height counts both the
    // image and its mask, so 2 * 8192 declares 8192 rows.
    put32(22 + 4, 16384);
    put32(22 + 8, 2 * 8192);
    tree.add("icon.bmp", icon);
    const std::int64_t before = peakMemory();
    for (const char* name :
         {"huge.bmp", "over.bmp", "png.bmp", "icon-png.bmp", "gif.bmp", "icon.bmp"}) {
        const Reads reads = readEveryWay(tree.path(name));
        // Every one of these must be refused by every path, and ThumbnailOfFile must refuse it as
        // well.
        EXPECT_FALSE(reads.picture || reads.thumbnail || reads.view) << name;
        EXPECT_FALSE(ThumbnailOfFile(tree.path(name), rfNone).has_value()) << name;
    }
    EXPECT_LT(peakMemory() - before, std::int64_t{256} << 20);
    // What a decoder takes beyond its picture meets Qt's own limit, set from the same bound.
    EXPECT_EQ(QImageReader::allocationLimit(), LargestPicturePixels * 4 >> 20);
}

TEST(BigPictureFile, ARunLengthPictureWhosePixelsLieFarIntoItsFileReadsOnlyItsOwnBytes)
{
    // 2 x 2 red pixels, their stream 3,000,000,000 bytes into a sparse file.
    BmpPicture picture = indexed(8, {0x000000, 0xFF0000}, {1, 1, 1, 1}, 2, 2);
    picture.runLength = true;
    TestSupport::SandboxTree tree;
    TestSupport::WriteBmpWithPixelDataAt(tree.root() / "far.bmp", EncodeBmp(picture),
                                         3'000'000'000U);
    const std::string path = tree.path("far.bmp");
    std::vector<std::int64_t> heldBytes;
    // The hook runs at each load attempt and records how many bytes of the budget are in use at
    // that moment. Returning true lets the load go on as usual.
    SetPictureLoadHook([&heldBytes](bool) {
        heldBytes.push_back(PictureLoadingBudget().BytesInUse());
        return true;
    });
    // rchar counts the bytes this process has read through any call. The difference therefore
    // covers LoadPictureFile and every read made by readEveryWay.
    const std::int64_t readBefore = inputSoFar("rchar");
    const std::optional<TIEBitmap> bitmap = LoadPictureFile(path);
    const Reads reads = readEveryWay(path);
    const std::int64_t read = inputSoFar("rchar") - readBefore;
    // The hook is cleared before the ASSERTs below, so a failing assertion cannot leave it set for
    // later tests.
    SetPictureLoadHook({});
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->PixelColor(0, 0), MakeColorBGR(255, 0, 0));
    EXPECT_EQ(bitmap->PixelColor(1, 1), MakeColorBGR(255, 0, 0));
    EXPECT_TRUE(reads.picture && reads.thumbnail && reads.view);
    // All the loads together read under 1 MiB, although the pixel stream starts 3,000,000,000
    // bytes into the file.
    EXPECT_LT(read, std::int64_t{1} << 20);
    // No load held 1 MiB of the budget, so the gap before the pixels was never reserved in memory.
    for (const std::int64_t held : heldBytes) {
        EXPECT_LT(held, std::int64_t{1} << 20);
    }
}

namespace {

// Makes each load of a picture file that does not hold the whole budget alone fail as for
// lack of memory, by throwing std::bad_alloc or as Qt's decoders do, and records whether each
// load held the budget alone.
class FirstLoadsRunOutOfMemory {
  public:
    explicit FirstLoadsRunOutOfMemory(bool throws)
    {
        // The lambda captures this, so the object must outlive every load made while the hook is
        // set. The destructor clears the hook for that reason, and copying is deleted so that no
        // copy can clear it early.
        SetPictureLoadHook([this, throws](bool alone) {
            loadsAlone.push_back(alone);
            if (!alone && throws) {
                throw std::bad_alloc();
            }
            return alone;
        });
    }
    ~FirstLoadsRunOutOfMemory() { SetPictureLoadHook({}); }
    FirstLoadsRunOutOfMemory(const FirstLoadsRunOutOfMemory&) = delete;
    FirstLoadsRunOutOfMemory& operator=(const FirstLoadsRunOutOfMemory&) = delete;

    // One entry per load attempt, in order: true where that attempt held the whole budget alone.
    std::vector<bool> loadsAlone;
};

// Fails unless both hold pictures of equal width, height and format, with the same bytes in every
// row up to RowLength.
void expectSamePixels(const std::optional<TIEBitmap>& actual,
                      const std::optional<TIEBitmap>& expected, const std::string& what)
{
    ASSERT_TRUE(actual.has_value() && expected.has_value()) << what;
    ASSERT_EQ(actual->BitmapWidth(), expected->BitmapWidth()) << what;
    ASSERT_EQ(actual->BitmapHeight(), expected->BitmapHeight()) << what;
    ASSERT_EQ(actual->PixelFormatOfBitmap(), expected->PixelFormatOfBitmap()) << what;
    for (int y = 0; y < expected->BitmapHeight(); ++y) {
        EXPECT_EQ(std::vector<std::uint8_t>(actual->RowPointer(y),
                                            actual->RowPointer(y) + actual->RowLength()),
                  std::vector<std::uint8_t>(expected->RowPointer(y),
                                            expected->RowPointer(y) + expected->RowLength()))
            << what << " row " << y;
    }
}

} // namespace

TEST(PictureLoading, ALoadThatRanOutOfMemoryIsTriedAgainAloneAndGivesTheSamePicture)
{
    TestSupport::SandboxTree tree;
    tree.add("24.bmp", EncodeBmp(TestSupport::Rgb24({{0x102030, 0x405060}, {0x708090, 0xA0B0C0}})));
    tree.add("8.bmp", EncodeBmp(indexed(8, {0, 0x102030, 0xFFFFFF}, {1, 2, 0, 1}, 2, 2)));
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    tree.add("png.bmp", TestSupport::PngBytes(image));
    for (const char* name : {"24.bmp", "8.bmp", "png.bmp"}) {
        const std::string path = tree.path(name);
        // The reference picture and thumbnail are loaded with no hook set, so they are what a load
        // gives when nothing fails.
        const std::optional<TIEBitmap> picture = LoadPictureFile(path);
        const std::optional<TIEBitmap> thumbnail = ThumbnailOfFile(path, rfNone);
        for (const bool throws : {true, false}) {
            const std::string what = std::string(name) + (throws ? ", thrown" : ", no picture");
            // The hook lives for one iteration only, and its destructor clears it before the next
            // mode is tried.
            const FirstLoadsRunOutOfMemory memory(throws);
            expectSamePixels(LoadPictureFile(path), picture, what + ", preview");
            expectSamePixels(ThumbnailOfFile(path, rfNone), thumbnail, what + ", thumbnail");
            // The preview and then the thumbnail each fail once while sharing the budget and are
            // retried alone, giving false, true, false, true.
            EXPECT_EQ(memory.loadsAlone, (std::vector<bool>{false, true, false, true})) << what;
        }
    }
}

TEST(PictureLoading, AFileThatFailsAfterItsHeadersIsTriedOnceMoreAndStaysUnreadable)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    std::string png = TestSupport::PngBytes(image);
    // The pixel data damaged, the header whole.
    for (std::size_t i = png.size() / 2; i < png.size() - 12; ++i) {
        png[i] = static_cast<char>(0xA5);
    }
    TestSupport::SandboxTree tree;
    tree.add("damaged.bmp", png);
    for (const auto& file : TestSupport::HostileBmpFiles()) {
        // Keeps only the hostile file whose headers declare a huge width.
        if (file.name == "huge declared width") {
            tree.add("hostile.bmp", file.bytes);
        }
    }
    std::vector<bool> loadsAlone;
    // Lets every attempt go on and records only whether each one held the budget alone.
    SetPictureLoadHook([&](bool alone) {
        loadsAlone.push_back(alone);
        return true;
    });
    EXPECT_FALSE(LoadPictureFile(tree.path("damaged.bmp")).has_value());
    // The damaged PNG is tried twice, once sharing the budget and once alone, and then gives up.
    EXPECT_EQ(loadsAlone, (std::vector<bool>{false, true}));
    loadsAlone.clear();
    // A file its headers refuse is not loaded at all.
    EXPECT_FALSE(LoadPictureFile(tree.path("hostile.bmp")).has_value());
    EXPECT_TRUE(loadsAlone.empty());
    SetPictureLoadHook({});
}

namespace {

// A 24-bit picture of 3 x 2 pixels whose info header is headerSize bytes (12: the core
// header; otherwise the 40 bytes of fields, then zeros) and whose pixel data offset is
// dataOffset. The rows lie at the offset, or right after the headers when the offset points
// into them; the bytes between the headers and the rows are 0xEE.
std::string bmpWithHeader(std::uint32_t headerSize, std::uint32_t dataOffset, int width = 3)
{
    const int height = 2;
    std::string rows;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            // Each pixel is stored blue 40 * x, green 100 + 50 * y, red 0x7F. Rows are stored from
            // y = 1 down to 0, bottom row first. For example, pixel 2, 1 is blue 80, green 150,
            // red 0x7F, the colour checked at the end of the test below.
            rows += {static_cast<char>(40 * x), static_cast<char>(100 + 50 * y), '\x7F'};
        }
        // Pads each row to a multiple of four bytes. Width 3 gives 9 bytes and 3 of padding, and
        // the outer % 4 gives 0 when a row is already aligned.
        rows += std::string(static_cast<std::size_t>((4 - width * 3 % 4) % 4), '\0');
    }
    std::string info;
    TestSupport::AppendU32(info, headerSize);
    if (headerSize == 12) {
        // The core header's width, height, planes and bit count are 16-bit fields.
        TestSupport::AppendU16(info, static_cast<std::uint32_t>(width));
        TestSupport::AppendU16(info, height);
        TestSupport::AppendU16(info, 1);
        TestSupport::AppendU16(info, 24);
    } else {
        TestSupport::AppendU32(info, static_cast<std::uint32_t>(width));
        TestSupport::AppendU32(info, height);
        TestSupport::AppendU16(info, 1);
        TestSupport::AppendU16(info, 24);
        // Twenty-four zero bytes complete the 40-byte header, with compression 0. resize then pads
        // the header with zeros up to headerSize.
        info += std::string(24, '\0');
        info.resize(headerSize, '\0');
    }
    const std::size_t headersEnd = 14 + info.size();
    // When dataOffset points into the headers, the rows still follow them directly, so the file
    // holds whole rows while its offset field is wrong.
    const std::size_t rowsAt = std::max<std::size_t>(dataOffset, headersEnd);
    std::string bytes = "BM";
    TestSupport::AppendU32(bytes, static_cast<std::uint32_t>(rowsAt + rows.size()));
    TestSupport::AppendU32(bytes, 0);
    // The offset field keeps the value that was asked for, even when it points inside the headers.
    TestSupport::AppendU32(bytes, dataOffset);
    bytes += info;
    // Fills the bytes from the headers' end up to rowsAt with 0xEE, so any gap holds bytes that
    // are not pixels.
    bytes.resize(rowsAt, '\xEE');
    return bytes + rows;
}

} // namespace

TEST(PictureLoading, EveryPathReadsTheSameBmpHeadersAndOffsetsAlikeOrNotAtAll)
{
    // The preview and the thumbnail read a plain 24-bit BMP straight from its rows; Qt's
    // decoding, the oracle, reads the same file whole. Both readable or both not, and then
    // with the same pixels.
    for (const std::uint32_t headerSize : {12U, 40U, 41U, 44U, 52U, 56U, 64U, 108U, 124U, 200U}) {
        const std::uint32_t headersEnd = 14 + headerSize;
        const struct {
            const char* name;
            std::uint32_t offset;
            bool inside;
        } offsets[] = {
            {"at the headers' end", headersEnd, false},
            {"past a gap", headersEnd + 8, false},
            {"inside the file header", 10, true},
            {"inside the info header", headersEnd - 4, true},
        };
        // Only the 12-, 40-, 108- and 124-byte headers count as known here. The other sizes must
        // be refused by every path alike.
        const bool known =
            headerSize == 12 || headerSize == 40 || headerSize == 108 || headerSize == 124;
        for (const auto& offset : offsets) {
            const std::string what =
                std::to_string(headerSize) + "-byte header, offset " + offset.name;
            TestSupport::SandboxTree tree;
            tree.add("p.bmp", bmpWithHeader(headerSize, offset.offset));
            const std::string path = tree.path("p.bmp");
            // Readable only with a known header and an offset at or past the headers' end. Offset
            // 10 lies inside the 14-byte file header.
            const bool readable = known && !offset.inside;
            const Reads reads = readEveryWay(path);
            EXPECT_EQ(reads.picture, readable) << what;
            EXPECT_EQ(reads.thumbnail, readable) << what;
            EXPECT_EQ(reads.view, readable) << what;
            const std::optional<QImage> decoded = ReadPictureFile(path);
            ASSERT_EQ(decoded.has_value(), readable) << what;
            if (readable) {
                expectSamePixels(LoadPictureFile(path), BitmapFromImage(*decoded), what);
                expectSamePixels(ThumbnailOfFile(path, rfNone), MakeThumbnail(*decoded, rfNone),
                                 what + ", thumbnail");
                EXPECT_EQ(decoded->pixelColor(2, 1), QColor(0x7F, 150, 80)) << what;
            }
        }
    }
    // Qt reads the sides of a core header as signed numbers.
    TestSupport::SandboxTree tree;
    // Offset 26 is the end of the 14- and 12-byte headers. A width of 32768 in the 16-bit field
    // reads as -32768 when signed, so the file must be refused by every path, as Qt refuses it.
    tree.add("wide.bmp", bmpWithHeader(12, 26, 32768));
    const Reads reads = readEveryWay(tree.path("wide.bmp"));
    EXPECT_FALSE(reads.picture || reads.thumbnail || reads.view);
}

TEST(PictureLoading, RowsAreFoundWhereTheDecoderReadsThemPastAPaletteLongerThanTheOffsetSays)
{
    // 2 x 2 pixels of index 1 and one palette entry stored, black; the colour count 0 makes
    // the palette as long as the bits can name, so it runs past the pixel data offset into the
    // gap, whose bytes give index 1 the colour 0x5A5A5A. The rows come after that palette.
    for (const int bits : {1, 4, 8}) {
        BmpPicture picture = indexed(bits, {0x000000}, {1, 1, 1, 1}, 2, 2);
        // The entries that the single stored one leaves out: 1, 15 and 255 at 1, 4 and 8 bits, 4
        // bytes each.
        const std::size_t missingEntries = (std::size_t{1} << bits) - 1;
        const std::string whole = TestSupport::WithPaletteImpliedPastOffset(
            TestSupport::EncodeBmp(picture), 4 * missingEntries);
        const std::string what = std::to_string(bits) + " bits";
        TestSupport::SandboxTree tree;
        tree.add("whole.bmp", whole);
        // Without its top row, stored last, the file still holds two rows from the offset on.
        tree.add("cut.bmp", whole.substr(0, whole.size() - 4));
        const Reads wholeReads = readEveryWay(tree.path("whole.bmp"));
        EXPECT_TRUE(wholeReads.picture && wholeReads.thumbnail && wholeReads.view) << what;
        const std::optional<TIEBitmap> bitmap = LoadPictureFile(tree.path("whole.bmp"));
        const std::optional<TIEBitmap> thumbnail = ThumbnailOfFile(tree.path("whole.bmp"), rfNone);
        ASSERT_TRUE(bitmap && thumbnail) << what;
        ASSERT_EQ(bitmap->BitmapWidth(), 2) << what;
        ASSERT_EQ(bitmap->BitmapHeight(), 2) << what;
        for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            EXPECT_EQ(bitmap->PixelColor(x, y), MakeColorBGR(0x5A, 0x5A, 0x5A))
                << what << " at " << x << ", " << y;
        }
        EXPECT_EQ(thumbnail->PixelColor(0, 0), MakeColorBGR(0x5A, 0x5A, 0x5A)) << what;
        // Both corners of the thumbnail, 0, 0 and 99, 99, carry the palette colour, so the picture
        // fills the thumbnail.
        EXPECT_EQ(thumbnail->PixelColor(99, 99), MakeColorBGR(0x5A, 0x5A, 0x5A)) << what;
        const Reads cutReads = readEveryWay(tree.path("cut.bmp"));
        EXPECT_FALSE(cutReads.picture || cutReads.thumbnail || cutReads.view) << what;
        EXPECT_FALSE(ReadPictureFile(tree.path("cut.bmp")).has_value()) << what;
    }
}

TEST(BigPictureFile, ATallPictureIsReadABandOfRowsAtATime)
{
    // 1 x 40,000 pixels, rows of four bytes: about 16,000 rows to a band, the last band short.
    constexpr int Rows = 40000;
    // One pixel per row: 3 bytes at 24 bits, 4 at 32 bits and one byte at 1 bit, each padded to a
    // 4-byte row.
    for (const int bits : {24, 32, 1}) {
        for (const bool topDown : {false, true}) {
            BmpPicture picture = TestSupport::Filled(1, Rows, 0);
            picture.bitsPerPixel = bits;
            picture.topDown = topDown;
            if (bits == 1) {
                picture.palette = {0x000000, 0xFFFFFF};
            }
            for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
                const auto value = static_cast<std::uint32_t>((i + 1) * 2654435761U);
                // 1-bit pixels take the top bit of the scramble as their palette index. The others
                // get their top byte set, so a 32-bit pixel is fully opaque.
                picture.pixels[i] = bits == 1 ? value >> 31 : value | 0xFF000000U;
            }
            const std::string what =
                std::to_string(bits) + " bits" + (topDown ? " from the top" : "");
            TestSupport::SandboxTree tree;
            tree.add("tall.bmp", EncodeBmp(picture));
            const std::string path = tree.path("tall.bmp");
            const std::int64_t readsBefore = inputSoFar("syscr");
            const std::optional<TIEBitmap> bitmap = LoadPictureFile(path);
            const std::optional<TIEBitmap> thumbnail = ThumbnailOfFile(path, rfNone);
            // syscr counts read calls. Reading row by row would take 40,000 calls per load, while
            // bands keep the preview and the thumbnail together under 1000.
            EXPECT_LT(inputSoFar("syscr") - readsBefore, 1000) << what;
            const std::optional<QImage> decoded = ReadPictureFile(path);
            ASSERT_TRUE(decoded.has_value()) << what;
            // Qt's whole-file decoding is the oracle for both the banded preview and the banded
            // thumbnail.
            expectSamePixels(bitmap, BitmapFromImage(*decoded), what);
            expectSamePixels(thumbnail, MakeThumbnail(*decoded, rfNone), what + ", thumbnail");
        }
    }
}
