#include "imaging/PictureLoading.h"

#include "BmpWriter.h"
#include "HostileBmp.h"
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
    const std::optional<TIEBitmap> bitmap = loadBytes(
        "r.bmp", TestSupport::RunLengthBmp(TestSupport::BytesOf({4, 1, 0, 0, 4, 0, 0, 1})));
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->PixelColor(3, 1), MakeColorBGR(255, 255, 255));
    EXPECT_EQ(bitmap->PixelColor(3, 0), MakeColorBGR(0, 0, 0));
}

TEST(PictureLoading, DamagedOrHostileFilesAreNotPictures)
{
    for (const auto& file : TestSupport::HostileBmpFiles()) {
        EXPECT_FALSE(loadBytes("bad.bmp", file.bytes).has_value()) << file.name;
    }
    EXPECT_FALSE(LoadPictureFile("/nonexistent/missing.bmp").has_value());
}
