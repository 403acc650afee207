/*
 * Checks what picture loading does beyond decoding. It checks the bytes held in
 * PictureLoadingBudget while a decoder works, and that DeviceWindow reads only its range of a
 * device. It also checks how an icon's PNG is read when its entry's length is wrong, and how
 * XpmNeededBytes cuts XPM files down before decoding. loadAsBmp saves the bytes as p.bmp, installs
 * a load hook that samples the budget, reads the file and removes the hook. Where possible, the
 * loaded picture is compared with QImage::fromData on the same bytes, in format and pixels.
 */
#include "imaging/DeviceWindow.h"
#include "imaging/PictureLoading.h"
#include "imaging/PictureMemoryBudget.h"
#include "imaging/XpmNeededBytes.h"

#include "GifAndIconFiles.h"
#include "Sandbox.h"

#include <QBuffer>
#include <QImage>
#include <QLoggingCategory>
#include <gtest/gtest.h>

#include <string>

namespace {

QImage filled(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    image.fill(QColor(200, 40, 90));
    return image;
}

// The bytes a load of the file as ".bmp" held in the picture loading budget, or -1 when it
// was not let in; and the picture it gave.
struct Load {
    // Stays -1 when the hook never runs.
    std::int64_t heldBytes = -1;
    std::optional<QImage> picture;
};

Load loadAsBmp(const std::string& bytes)
{
    TestSupport::SandboxTree tree;
    tree.add("p.bmp", bytes);
    Load load;
    // Samples BytesInUse when the load asks to go ahead, and returns true to let it go ahead.
    SetPictureLoadHook([&load](bool) {
        load.heldBytes = PictureLoadingBudget().BytesInUse();
        return true;
    });
    load.picture = ReadPictureFile(tree.path("p.bmp"));
    // Removed so that later loads write nothing into this Load.
    SetPictureLoadHook(nullptr);
    return load;
}

// Qt's own reading of the bytes, whole, as the oracle of what the load must give.
std::optional<QImage> readByQt(const std::string& bytes)
{
    const QImage image = QImage::fromData(QByteArray::fromStdString(bytes));
    return image.isNull() ? std::nullopt : std::optional(image);
}

void expectSameResult(const std::optional<QImage>& loaded, const std::optional<QImage>& byQt,
                      const std::string& what)
{
    // Both must fail, or both must give a picture of the same format and pixels.
    ASSERT_EQ(loaded.has_value(), byQt.has_value()) << what;
    if (loaded) {
        EXPECT_EQ(loaded->format(), byQt->format()) << what;
        EXPECT_TRUE(*loaded == *byQt) << what;
    }
}

} // namespace

// A 20 x 12 JPEG in 4:2:0 has luma blocks 4 x 2 (3 x 2 rounded up to its sampling of 2 x 2)
// and chroma blocks 2 x 1 twice: 12 blocks of 128 bytes. Grey alone: 3 x 2 blocks.
TEST(PictureLoadingBudget, HoldsWhatEachDecoderTakesBesideItsPicture)
{
    // RGBA64 gives a 16-bit PNG, at 8 bytes a pixel.
    const std::string png16 =
        TestSupport::PngBytes(filled(5, 3, QImage::Format_RGBA64));
    const std::string png8 = TestSupport::PngBytes(filled(5, 3, QImage::Format_ARGB32));
    const struct {
        const char* name;
        std::string bytes;
        std::int64_t heldBytes;
    } cases[] = {
        {"JPEG in one scan", TestSupport::JpegBytes(filled(20, 12, QImage::Format_RGB32), false),
         4 * 240},
        {"progressive JPEG", TestSupport::JpegBytes(filled(20, 12, QImage::Format_RGB32), true),
         4 * 240 + 12 * 128},
        {"progressive grey JPEG",
         TestSupport::JpegBytes(filled(20, 12, QImage::Format_Grayscale8), true),
         4 * 240 + 6 * 128},
        {"GIF frame left as it is", TestSupport::GifBytes({6, 4, 2, 1, 3, 2, false, 1}), 4 * 24},
        {"GIF frame to be restored", TestSupport::GifBytes({6, 4, 2, 1, 3, 2, false, 3}),
         4 * 24 + 4 * 6},
        {"GIF frame to be restored, cut by the screen",
         TestSupport::GifBytes({4, 4, 3, 2, 5, 5, false, 3}), 4 * 16 + 4 * 1 * 2},
        {"icon holding an 8-bit PNG", TestSupport::IconWithPng(png8, 5, 3), 4 * 15},
        {"icon holding a 16-bit PNG", TestSupport::IconWithPng(png16, 5, 3), 8 * 15},
    };
    // The pictures hold 4 bytes a pixel: 20 x 12 = 240 for each JPEG and a 6 x 4 = 24 GIF screen.
    // A frame to be restored adds 4 bytes for each of its 3 x 2 = 6 pixels. A 5 x 5 frame at (3,
    // 2) on a 4 x 4 screen adds only its 1 x 2 part inside the screen.
    for (const auto& c : cases) {
        const Load load = loadAsBmp(c.bytes);
        EXPECT_EQ(load.heldBytes, c.heldBytes) << c.name;
        expectSameResult(load.picture, readByQt(c.bytes), c.name);
    }
}

TEST(DeviceWindow, ReadsNothingOutsideItsStretch)
{
    QByteArray bytes("0123456789");
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    // The window covers bytes 3 to 6, "3456", and the buffer's position must never pass 7.
    DeviceWindow window(file, FileRange{3, 4});
    EXPECT_EQ(window.readAll(), QByteArray("3456"));
    EXPECT_LE(file.pos(), 3 + 4);
    // seek is relative to the window's start, and a read of 10 stops at the window's end.
    ASSERT_TRUE(window.seek(1));
    EXPECT_EQ(window.read(10), QByteArray("456"));
    EXPECT_LE(file.pos(), 3 + 4);
}

TEST(PictureLoading, AnIconsPngIsReadFromWhereItLiesAsFarAsTheFileAndItsEntryReach)
{
    const std::string png = TestSupport::PngBytes(filled(5, 3, QImage::Format_RGB32));
    // The icon's entry gives claimed as the PNG's byte length, whatever the PNG really holds.
    const auto claiming = [&](std::int64_t claimed) {
        return TestSupport::IconWithPng(png, 5, 3, claimed);
    };
    const auto size = static_cast<std::int64_t>(png.size());
    const struct {
        const char* name;
        std::string bytes;
        bool compareWithQt;
    } cases[] = {
        {"entry claiming the PNG's length", claiming(size), true},
        {"entry claiming more than the file holds", claiming(3'000'000'000), false},
        {"entry claiming more, bytes after the PNG", claiming(size + 100) + std::string(200, 'x'),
         true},
        {"entry claiming less than the PNG", claiming(size - 13), true},
        {"entry claiming fewer bytes than a PNG signature", claiming(4), true},
    };
    for (const auto& c : cases) {
        const Load load = loadAsBmp(c.bytes);
        if (c.compareWithQt) {
            expectSameResult(load.picture, readByQt(c.bytes), c.name);
        } else {
            // Not compared with Qt; the load must still give the PNG's own picture.
            ASSERT_TRUE(load.picture.has_value()) << c.name;
            EXPECT_EQ(*load.picture, QImage::fromData(QByteArray::fromStdString(png))) << c.name;
        }
    }
}

namespace {

// An XPM opening up to its string array; xpm appends the strings and closes the array.
const std::string XpmName = "/* XPM */\nstatic char *p[] = {\n";

std::string xpm(const std::string& strings)
{
    return XpmName + strings + "};\n";
}

// Runs the file through XpmNeededBytes and returns everything it hands on.
QByteArray neededBytes(const std::string& file)
{
    QByteArray bytes = QByteArray::fromStdString(file);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    XpmNeededBytes needed(buffer);
    return needed.readAll();
}

} // namespace

TEST(XpmNeededBytes, HandsOnTheStringsUpToTheLastRowWithEachRowCutToItsPixels)
{
    const std::string longRow = std::string(100'000, 'a');
    EXPECT_EQ(neededBytes(xpm("\"2 2 1 1\", /* c */ \"a c red\",\n\"" + longRow +
                              "\",\n\"aab\",\n\"XPMEXT tail\"")),
              QByteArray("/* XPM\"2 2 1 1\"\"a c red\"\"aa\"\"aa\""));
    // The open row takes "};" and the rest of the file as its content. It is cut to one pixel,
    // "}", and given a closing quote.
    EXPECT_EQ(neededBytes(xpm("\"1 1 1 1\", \"a c red\", \"")),
              QByteArray("/* XPM\"1 1 1 1\"\"a c red\"\"}"))
        << "a row without its closing quote runs to the end of the file";
    // The stream stops just after the long colour string's opening quote.
    EXPECT_EQ(neededBytes(xpm("\"1 1 1 1\", \"a c " + std::string(5000, 'r') + "\", \"a\"")),
              QByteArray("/* XPM\"1 1 1 1\"\""))
        << "a colour string too long to be one ends the stream";
}

// Qt's reading of the whole file is the oracle: the same picture, or none, from the strings
// handed on; but a header or colour string too long to be one makes the file unreadable.
TEST(PictureLoading, AnXpmReadsAsQtReadsItWithoutHoldingWhatItsPictureCannotUse)
{
    // Qt's XPM decoder warns of each fault it meets; here they are meant.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.warning=false"));
    const struct {
        const char* name;
        std::string bytes;
    } same[] = {
        {"two colours, two rows", xpm("\"2 2 2 1\",\n\"a c #ff0000\",\n\"b c None\",\n\"ab\",\n\"ba\"")},
        {"two characters a pixel, comments between the strings",
         xpm("\"2 1 2 2\", /* \"x\" is no string here? it is */ \"aa c blue\", \"bb c white\", "
             "\"aabb\"")},
        {"a row longer than its pixels", xpm("\"1 1 1 1\", \"a c red\", \"" +
                                             std::string(1'000'000, 'a') + "\"")},
        {"a row shorter than its pixels", xpm("\"3 1 1 1\", \"a c red\", \"a\"")},
        {"a row that never ends", xpm("\"1 1 1 1\", \"a c red\", \"a")},
        {"a row too few", xpm("\"1 2 1 1\", \"a c red\", \"a\"")},
        {"a colour string padded with spaces", xpm("\"1 1 1 1\", \"a    c \t red  \", \"a\"")},
        {"no header", XpmName + "};\n"},
    };
    for (const auto& c : same) {
        expectSameResult(loadAsBmp(c.bytes).picture, readByQt(c.bytes), c.name);
    }
    // Qt reads a colour string padded past 5000 characters, but the load gives no picture for it.
    EXPECT_TRUE(readByQt(xpm("\"1 1 1 1\", \"a c red " + std::string(5000, ' ') + "\", \"a\"")));
    EXPECT_FALSE(
        loadAsBmp(xpm("\"1 1 1 1\", \"a c red " + std::string(5000, ' ') + "\", \"a\"")).picture);
    // Empty rules lift the muting, so the warnings show again in later tests.
    QLoggingCategory::setFilterRules(QString());
}
