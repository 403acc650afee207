/*
 * Checks that DecodedPictureSize predicts, from GIF and icon headers alone, the size that Qt's
 * decoder gives. Each prediction is compared with QImage::fromData on the same bytes. Headers cut
 * short must give no prediction. A last test loads GIF and icon bytes saved under a .bmp name
 * through LoadPictureFile and checks the resulting size. GifBytes and IconBytes build the files
 * from short field lists whose meaning the case names give.
 */
#include "imaging/DecodedPictureSize.h"
#include "imaging/PictureLoading.h"

#include "GifAndIconFiles.h"
#include "Sandbox.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

using TestSupport::GifBytes;
using TestSupport::IconBytes;

namespace {

std::string pngOfSize(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return TestSupport::PngBytes(image);
}

std::optional<QSize> predictedSize(const std::string& file)
{
    QByteArray bytes = QByteArray::fromStdString(file);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is sniffed from the bytes, and a reader on the same buffer is then handed to
    // DecodedPictureSize with it.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    QImageReader reader(&buffer, format);
    return DecodedPictureSize(reader, format);
}

} // namespace

TEST(DecodedPictureSize, GifsAndIconsAreKnownAtTheSizeQtDecodesThemAt)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"frame filling the screen", GifBytes({40, 30, 0, 0, 40, 30, false})},
        {"small frame on a bigger screen", GifBytes({40, 30, 3, 2, 1, 1, false})},
        {"frame past the screen", GifBytes({2, 2, 0, 0, 6, 1, false})},
        {"screen of no size", GifBytes({0, 0, 5, 4, 3, 2, false})},
        {"comment before the frame", GifBytes({7, 9, 0, 0, 1, 1, true})},
        {"icon as its entry says", IconBytes({2, 3, 2, 3})},
        {"icon entry of 256", IconBytes({0, 0, 5, 4})},
        {"icon entry of 256 wide only", IconBytes({0, 4, 5, 4})},
        {"icon entry other than its header", IconBytes({2, 2, 3, 3})},
    };
    for (const auto& c : cases) {
        const QImage decoded = QImage::fromData(QByteArray::fromStdString(c.bytes));
        ASSERT_FALSE(decoded.isNull()) << c.name;
        const std::optional<QSize> predicted = predictedSize(c.bytes);
        ASSERT_TRUE(predicted.has_value()) << c.name;
        // The prediction must match Qt in every case: a frame off the screen, a screen of no size,
        // an entry of 0 for 256, or an entry that differs from its image's header.
        EXPECT_EQ(*predicted, decoded.size()) << c.name;
    }
}

TEST(DecodedPictureSize, HeadersThatHoldNoSizeGiveNone)
{
    // A GIF opens with a 6-byte signature and a 7-byte screen descriptor, and an icon with a
    // 6-byte header and 16-byte directory entries. So 10 bytes end inside the screen descriptor,
    // 12 inside the directory, and 22 just before the icon's image.
    const std::string gif = GifBytes({40, 30, 0, 0, 1, 1, false});
    const std::string icon = IconBytes({2, 2, 2, 2});
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"GIF cut inside its screen descriptor", gif.substr(0, 10)},
        {"GIF cut before its frame", gif.substr(0, 6 + 7 + 6)},
        {"GIF cut inside its frame descriptor", gif.substr(0, 6 + 7 + 6 + 5)},
        {"icon cut inside its directory", icon.substr(0, 12)},
        {"icon cut before its image", icon.substr(0, 6 + 16)},
    };
    for (const auto& c : cases) {
        QByteArray bytes = QByteArray::fromStdString(c.bytes);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // The format is named from the signature: "gif", or otherwise "ico".
        const QByteArray format = c.bytes.substr(0, 3) == "GIF" ? "gif" : "ico";
        QImageReader reader(&buffer, format);
        EXPECT_FALSE(DecodedPictureSize(reader, format).has_value()) << c.name;
    }
}

TEST(DecodedPictureSize, GifsAndIconsNamedBmpLoadAtTheirDecodedSize)
{
    const struct {
        const char* name;
        std::string bytes;
        int width, height;
    } cases[] = {
        {"GIF", GifBytes({40, 30, 3, 2, 1, 1, false}), 40, 30},
        {"icon", IconBytes({0, 0, 5, 4}), 5, 4},
        {"icon holding a PNG", TestSupport::IconWithPng(pngOfSize(30, 20), 1, 1), 30, 20},
    };
    for (const auto& c : cases) {
        TestSupport::SandboxTree tree;
        tree.add("p.bmp", c.bytes);
        // The .bmp name is not what the file holds, so the size must come from the content. The
        // PNG icon loads at the PNG's 30 x 20, not the 1 x 1 of its entry.
        const std::optional<TIEBitmap> picture = LoadPictureFile(tree.path("p.bmp"));
        ASSERT_TRUE(picture.has_value()) << c.name;
        EXPECT_EQ(picture->BitmapWidth(), c.width) << c.name;
        EXPECT_EQ(picture->BitmapHeight(), c.height) << c.name;
    }
}
