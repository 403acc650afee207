#include "imaging/PictureLoading.h"

#include "BmpWriter.h"
#include "Sandbox.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using TestSupport::BmpPicture;
using TestSupport::EncodeBmp;

namespace {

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

std::string pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

void put32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFU);
    }
}

// An 8-bit run-length picture of 4 x 2 with a black-and-white palette and the given stream.
std::string runLengthBmp(const std::string& stream)
{
    std::string bytes =
        EncodeBmp(indexed(8, {0x000000, 0xFFFFFF}, std::vector<std::uint32_t>(8, 0), 4, 2));
    const std::size_t dataOffset = 14 + 40 + 8;
    bytes.resize(dataOffset);
    bytes += stream;
    put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    put32(bytes, 30, 1); // RLE8
    put32(bytes, 34, static_cast<std::uint32_t>(stream.size()));
    return bytes;
}

std::string bytesOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int value : values) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

std::optional<TIEBitmap> loadBytes(const std::string& name, const std::string& bytes)
{
    TestSupport::SandboxTree tree;
    tree.add(name, bytes);
    return LoadPictureFile(tree.path(name));
}

} // namespace

TEST(PictureLoading, EachSourceComesInTheFormatItsContentNeeds)
{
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

TEST(PictureLoading, AlphaPictureKeepsItsAlpha)
{
    BmpPicture picture = TestSupport::Filled(2, 1, 0xFF102030);
    picture.bitsPerPixel = 32;
    picture.pixels[1] = 0x00000000;
    const std::optional<TIEBitmap> bitmap = loadBytes("a.bmp", EncodeBmp(picture));
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->PixelFormatOfBitmap(), ie32RGB);
    const std::uint8_t* row = bitmap->RowPointer(0);
    EXPECT_EQ(std::vector<int>(row, row + 8),
              (std::vector<int>{0x30, 0x20, 0x10, 255, 0, 0, 0, 0}));
}

TEST(PictureLoading, FormatComesFromTheContentBeforeTheExtension)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    const std::optional<TIEBitmap> png = loadBytes("really-a-png.bmp", pngBytes(image));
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
    const std::optional<TIEBitmap> bitmap =
        loadBytes("r.bmp", runLengthBmp(bytesOf({4, 1, 0, 0, 4, 0, 0, 1})));
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->PixelColor(3, 1), MakeColorBGR(255, 255, 255));
    EXPECT_EQ(bitmap->PixelColor(3, 0), MakeColorBGR(0, 0, 0));
}

TEST(PictureLoading, DamagedOrHostileFilesAreNotPictures)
{
    const std::string good = EncodeBmp(TestSupport::Filled(4, 4, 0xFF0000));
    const auto patched = [&](std::size_t offset, std::uint32_t value) {
        std::string bytes = good;
        put32(bytes, offset, value);
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"text", "this is no picture at all"},
        {"truncated rows", good.substr(0, good.size() - 10)},
        {"header cut short", good.substr(0, 20)},
        {"info header size too small", patched(14, 5)},
        {"info header size past the end", patched(14, 100000)},
        {"huge declared width", patched(18, 30000)},
        {"huge declared height", patched(22, 30000)},
        {"zero width", patched(18, 0)},
        {"pixel data offset past the end", patched(10, 1000)},
        {"palette index out of range",
         EncodeBmp(indexed(8, {0x000000, 0xFFFFFF}, {0, 1, 5, 255}, 4, 1))},
        {"run past the row end", runLengthBmp(bytesOf({9, 1, 0, 1}))},
        {"runs past the last row", runLengthBmp(bytesOf({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1}))},
        {"stream without an end", runLengthBmp(bytesOf({4, 1, 0, 0}))},
        {"literal run past the data", runLengthBmp(bytesOf({0, 4, 1, 1}))},
        {"jump past the picture", runLengthBmp(bytesOf({0, 2, 1, 9, 0, 1}))},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(loadBytes("bad.bmp", c.bytes).has_value()) << c.name;
    }
    EXPECT_FALSE(LoadPictureFile("/nonexistent/missing.bmp").has_value());
}
