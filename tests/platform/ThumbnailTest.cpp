#include "imaging/Thumbnail.h"
#include "imaging/PictureLoading.h"
#include "imaging/PlaceholderPicture.h"
#include "imaging/TImageEnMView.h"

#include "BmpWriter.h"
#include "Sandbox.h"

#include <gtest/gtest.h>

using TestSupport::BmpPicture;

namespace {

// Loads the pictures into a fresh store the way a search does and hands back the store.
class StoreWith {
  public:
    explicit StoreWith(const std::vector<BmpPicture>& pictures)
    {
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::string name = std::to_string(i) + ".bmp";
            tree_.add(name, TestSupport::EncodeBmp(pictures[i]));
            store.ThumbnailFilter = rfNone;
            store.LoadThumbnailFromFile(store.AppendThumbnailSlot(), tree_.path(name));
        }
    }
    const TIEBitmap& operator[](int k) const { return store.ThumbnailBitmap(k).Pixels(); }

    TestSupport::SandboxTree tree_;
    TImageEnMView store;
};

// A 24-bit picture whose pixel (x, y) has red x mod 256, green y mod 256 and blue x div 256.
BmpPicture coordinates(int width, int height)
{
    BmpPicture picture = TestSupport::Filled(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.pixels[static_cast<std::size_t>(y * width + x)] =
                static_cast<std::uint32_t>((x % 256) << 16 | (y % 256) << 8 | x / 256);
        }
    }
    return picture;
}

TColorBGR atCoordinates(int x, int y)
{
    return MakeColorBGR(static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
                        static_cast<std::uint8_t>(x / 256));
}

BmpPicture blackAndWhite(int width, int height, std::vector<std::uint32_t> bits)
{
    BmpPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = 1;
    picture.palette = {0x000000, 0xFFFFFF};
    picture.pixels = std::move(bits);
    return picture;
}

std::vector<int> bytesOfRow(const TIEBitmap& bitmap, int y, int count)
{
    const std::uint8_t* row = bitmap.RowPointer(y);
    return std::vector<int>(row, row + count);
}

} // namespace

TEST(ThumbnailFit, ScalesEachSideByTheSmallerRatioTruncated)
{
    const struct {
        int width, height;
        ThumbnailSize fitted;
    } cases[] = {
        {100, 100, {100, 100}},
        {100, 50, {100, 50}},
        {50, 50, {100, 100}},
        {1, 300, {1, 100}},
        {300, 1, {100, 1}},
        {640, 480, {100, 75}},
        {3, 7, {42, 100}},
        {101, 100, {100, 99}},
        {4000, 3000, {100, 75}},
        // 97 * (100 / 97) is just below 100 in double arithmetic
        {97, 97, {99, 99}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitIntoThumbnailBox(c.width, c.height), c.fitted) << c.width << " x " << c.height;
    }
}

TEST(ThumbnailStore, SamplesNearestNeighbourColumnsAndRows)
{
    const StoreWith thumbnails({coordinates(640, 480), coordinates(50, 25)});
    const TIEBitmap& reduced = thumbnails[0];
    ASSERT_EQ(reduced.BitmapWidth(), 100);
    ASSERT_EQ(reduced.BitmapHeight(), 75);
    // column i takes Trunc(i * 6.4), row j Trunc(j * 6.4)
    const int columns[][2] = {{0, 0}, {1, 6}, {2, 12}, {3, 19}, {5, 32}, {99, 633}};
    const int rows[][2] = {{0, 0}, {3, 19}, {74, 473}};
    for (const auto& column : columns) {
        for (const auto& row : rows) {
            EXPECT_EQ(reduced.PixelColor(column[0], row[0]), atCoordinates(column[1], row[1]))
                << column[0] << ", " << row[0];
        }
    }
    const TIEBitmap& enlarged = thumbnails[1];
    ASSERT_EQ(enlarged.BitmapWidth(), 100);
    ASSERT_EQ(enlarged.BitmapHeight(), 50);
    EXPECT_EQ(enlarged.PixelColor(0, 0), atCoordinates(0, 0));
    EXPECT_EQ(enlarged.PixelColor(1, 1), atCoordinates(0, 0));
    EXPECT_EQ(enlarged.PixelColor(99, 49), atCoordinates(49, 24));
    EXPECT_EQ(enlarged.PixelFormatOfBitmap(), ie24RGB);
}

TEST(ThumbnailStore, A24BitFileSampledStraightFromItsRowsGivesTheDecodedPicturesThumbnail)
{
    const struct {
        int width, height;
    } sizes[] = {{640, 480}, {50, 25}, {3, 7}, {101, 100}, {100, 50}, {1, 300}, {37, 23}};
    for (const auto& size : sizes) {
        for (const bool topDown : {false, true}) {
            BmpPicture picture = coordinates(size.width, size.height);
            picture.topDown = topDown;
            TestSupport::SandboxTree tree;
            tree.add("p.bmp", TestSupport::EncodeBmp(picture));
            const std::optional<TIEBitmap> sampled = ThumbnailOfFile(tree.path("p.bmp"), rfNone);
            const std::optional<QImage> decoded = ReadPictureFile(tree.path("p.bmp"));
            ASSERT_TRUE(sampled.has_value() && decoded.has_value());
            const TIEBitmap oracle = MakeThumbnail(*decoded, rfNone);
            ASSERT_EQ(sampled->BitmapWidth(), oracle.BitmapWidth());
            ASSERT_EQ(sampled->BitmapHeight(), oracle.BitmapHeight());
            ASSERT_EQ(sampled->PixelFormatOfBitmap(), oracle.PixelFormatOfBitmap());
            for (int y = 0; y < oracle.BitmapHeight(); ++y) {
                EXPECT_EQ(bytesOfRow(*sampled, y, oracle.RowLength()),
                          bytesOfRow(oracle, y, oracle.RowLength()))
                    << size.width << " x " << size.height << " top-down " << topDown << " row "
                    << y;
            }
        }
    }
}

TEST(ThumbnailStore, PalettePictureIsSampledIntoColour)
{
    BmpPicture picture;
    picture.width = 4;
    picture.height = 2;
    picture.bitsPerPixel = 8;
    picture.palette = {0x000000, 0x112233, 0x445566, 0x778899, 0xAABBCC};
    picture.pixels = {1, 2, 3, 4, 4, 3, 2, 0};
    const StoreWith thumbnails({picture});
    const TIEBitmap& scaled = thumbnails[0];
    ASSERT_EQ(scaled.PixelFormatOfBitmap(), ie24RGB);
    ASSERT_EQ(scaled.BitmapWidth(), 100);
    ASSERT_EQ(scaled.BitmapHeight(), 50);
    EXPECT_EQ(scaled.PixelColor(24, 24), MakeColorBGR(0x11, 0x22, 0x33));
    EXPECT_EQ(scaled.PixelColor(25, 0), MakeColorBGR(0x44, 0x55, 0x66));
    EXPECT_EQ(scaled.PixelColor(99, 25), MakeColorBGR(0, 0, 0));
}

TEST(ThumbnailStore, SmoothsUnlessTheFilterIsTurnedOff)
{
    TestSupport::SandboxTree tree;
    tree.add("p.bmp", TestSupport::EncodeBmp(TestSupport::Rgb24({{0x000000, 0xFFFFFF}})));
    TImageEnMView store;
    EXPECT_EQ(store.ThumbnailFilter, rfFastLinear);
    store.LoadThumbnailFromFile(store.AppendThumbnailSlot(), tree.path("p.bmp"));
    const std::uint8_t middle = store.ThumbnailBitmap(0).Pixels().PixelColor(50, 0).g;
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 255);
}

TEST(ThumbnailStore, PictureOfThumbnailSizeIsKeptAsItIs)
{
    std::vector<std::uint32_t> bits(100 * 50, 0);
    bits[1] = 1;
    const StoreWith thumbnails({coordinates(100, 50), blackAndWhite(100, 50, bits)});
    EXPECT_EQ(thumbnails[0].PixelColor(99, 49), atCoordinates(99, 49));
    const TIEBitmap& oneBit = thumbnails[1];
    EXPECT_EQ(oneBit.PixelFormatOfBitmap(), ie1g);
    EXPECT_EQ(oneBit.BitmapWidth(), 100);
    EXPECT_EQ(oneBit.PixelColor(1, 0), MakeColorBGR(255, 255, 255));
    EXPECT_EQ(oneBit.PixelColor(0, 0), MakeColorBGR(0, 0, 0));
}

TEST(ThumbnailStore, ScaledBlackAndWhitePictureBecomesAveragedGray)
{
    // 200 x 2 halves to 100 x 1; each target pixel covers 2 x 2 source pixels. The top row is
    // white; the bottom row is white in its even columns, and white in all columns from 100.
    std::vector<std::uint32_t> bits(400, 1);
    for (int x = 1; x < 100; x += 2) {
        bits[static_cast<std::size_t>(200 + x)] = 0;
    }
    bits[0] = 0; // top-left black too: the first box holds 2 white of 4
    const StoreWith thumbnails({blackAndWhite(200, 2, bits), blackAndWhite(1, 2, {1, 0})});
    const TIEBitmap& scaled = thumbnails[0];
    ASSERT_EQ(scaled.PixelFormatOfBitmap(), ie24RGB);
    ASSERT_EQ(scaled.BitmapWidth(), 100);
    ASSERT_EQ(scaled.BitmapHeight(), 1);
    EXPECT_EQ(bytesOfRow(scaled, 0, 9),
              (std::vector<int>{128, 128, 128, 191, 191, 191, 191, 191, 191}));
    EXPECT_EQ(scaled.PixelColor(50, 0), MakeColorBGR(255, 255, 255));

    // Enlarged 1 x 2 to 50 x 100: every target pixel covers one source pixel.
    const TIEBitmap& enlarged = thumbnails[1];
    ASSERT_EQ(enlarged.BitmapWidth(), 50);
    EXPECT_EQ(enlarged.PixelColor(49, 49), MakeColorBGR(255, 255, 255));
    EXPECT_EQ(enlarged.PixelColor(0, 50), MakeColorBGR(0, 0, 0));
}

TEST(ThumbnailStore, TransparentPixelsTurnGrayWhenScaled)
{
    BmpPicture picture = TestSupport::Filled(2, 2, 0x80FF0000);
    picture.bitsPerPixel = 32;
    picture.pixels[1] = 0x0000FF00; // fully transparent green
    BmpPicture unscaled = TestSupport::Filled(100, 100, 0xFF0000FF);
    unscaled.bitsPerPixel = 32;
    unscaled.pixels[0] = 0x00FFFFFF;
    const StoreWith thumbnails({picture, unscaled});

    const TIEBitmap& scaled = thumbnails[0];
    ASSERT_EQ(scaled.PixelFormatOfBitmap(), ie32RGB);
    ASSERT_EQ(scaled.BitmapWidth(), 100);
    EXPECT_EQ(bytesOfRow(scaled, 0, 4), (std::vector<int>{0, 0, 255, 0x80}));
    EXPECT_EQ(bytesOfRow(scaled, 0, 51 * 4).back(), 255);
    EXPECT_EQ(scaled.PixelColor(50, 0), MakeColorBGR(128, 128, 128));

    const TIEBitmap& kept = thumbnails[1];
    EXPECT_EQ(bytesOfRow(kept, 0, 4), (std::vector<int>{255, 255, 255, 0}));
}

TEST(ThumbnailStore, UnreadableFilesShareOnePlaceholder)
{
    TestSupport::SandboxTree tree;
    tree.add("junk.bmp", "not a picture");
    TImageEnMView store;
    EXPECT_FALSE(store.LoadThumbnailFromFile(store.AppendThumbnailSlot(), tree.path("junk.bmp")));
    EXPECT_FALSE(store.LoadThumbnailFromFile(store.AppendThumbnailSlot(), tree.path("gone.bmp")));
    const TIEBitmap& first = store.ThumbnailBitmap(0).Pixels();
    const TIEBitmap& second = store.ThumbnailBitmap(1).Pixels();
    ASSERT_EQ(first.PixelFormatOfBitmap(), ie24RGB);
    ASSERT_EQ(first.BitmapWidth(), PlaceholderPicture().BitmapWidth());
    for (int y = 0; y < first.BitmapHeight(); ++y) {
        EXPECT_EQ(bytesOfRow(first, y, first.RowLength()),
                  bytesOfRow(second, y, second.RowLength()));
    }
}

TEST(ThumbnailStore, SlotsCountFromZeroAndClearingEmptiesTheStore)
{
    TImageEnMView store;
    EXPECT_EQ(store.AppendThumbnailSlot(), 0);
    EXPECT_EQ(store.AppendThumbnailSlot(), 1);
    EXPECT_EQ(store.ThumbnailCount(), 2);
    store.ClearThumbnails();
    EXPECT_EQ(store.ThumbnailCount(), 0);
    EXPECT_EQ(store.AppendThumbnailSlot(), 0);
}
