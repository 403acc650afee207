#include "BmpWriter.h"
#include "HostileBmp.h"
#include "Sandbox.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>

namespace {

// What picture_reads prints for the files when every fresh allocation holds the byte fill, by
// glibc's allocator (MALLOC_PERTURB_) or by AddressSanitizer's, whichever serves the build.
QString readsWithFreshMemoryHolding(int fill, const QStringList& files)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MALLOC_PERTURB_", QString::number(fill ^ 0xFF));
    environment.insert("ASAN_OPTIONS",
                       QStringLiteral("detect_leaks=0:max_malloc_fill_size=1073741824:"
                                      "malloc_fill_byte=%1")
                           .arg(fill));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(PICTURE_READS_PROGRAM, files);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(PictureReads, TheSameBytesGiveTheSameVerdictAndPixelsWhateverFreshMemoryHolds)
{
    // 64 x 64 pixels of index 1 with part of a palette stored and a colour count of 0, so that
    // the palette the bits imply runs past the pixel data offset: the rows either follow that
    // palette whole or are cut short by it.
    TestSupport::SandboxTree tree;
    QStringList whole;
    QStringList cut;
    const struct {
        int bits;
        std::size_t stored;
    } layouts[] = {{1, 1}, {4, 8}, {8, 16}};
    for (const auto& [bits, stored] : layouts) {
        TestSupport::BmpPicture picture;
        picture.width = 64;
        picture.height = 64;
        picture.bitsPerPixel = bits;
        for (std::size_t i = 0; i < stored; ++i) {
            picture.palette.push_back(0x102030U * static_cast<std::uint32_t>(i + 1));
        }
        picture.pixels.assign(64 * 64, 1);
        const std::string bytes = TestSupport::EncodeBmp(picture);
        const std::size_t missing = ((std::size_t{1} << bits) - stored) * 4;
        const std::string name = std::to_string(bits) + "-bit";
        tree.add(name + "-whole.bmp", TestSupport::WithPaletteImpliedPastOffset(bytes, missing));
        tree.add(name + "-cut.bmp", TestSupport::WithPaletteImpliedPastOffset(bytes, 0));
        whole << QString::fromStdString(tree.path(name + "-whole.bmp"));
        cut << QString::fromStdString(tree.path(name + "-cut.bmp"));
    }
    const QStringList files = whole + cut;
    const QString onesFirst = readsWithFreshMemoryHolding(0x01, files);
    const QString fesFirst = readsWithFreshMemoryHolding(0xFE, files);
    EXPECT_EQ(onesFirst.toStdString(), fesFirst.toStdString());
    // Each file read three ways.
    const QStringList lines = onesFirst.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3 * files.size());
    for (const QString& line : lines) {
        const bool isCut = line.contains("-cut.bmp ");
        EXPECT_EQ(line.endsWith(" refused"), isCut) << line.toStdString();
    }
}
