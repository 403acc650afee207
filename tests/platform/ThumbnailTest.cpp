/*
 * Checks how pictures become thumbnails that fit a 100 by 100 box: the fitted size,
 * nearest-neighbour sampling, palette and one-bit pictures, transparency, smoothing, and the
 * shared placeholder for unreadable files. Most tests encode BmpPicture fixtures with EncodeBmp
 * into a sandbox tree. They then load each file either into a TImageEnMView store, one slot per
 * file, or through ThumbnailOfFile, which samples the file's rows directly. The sampled result is
 * compared byte for byte with MakeThumbnail of the same file decoded whole by ReadPictureFile,
 * across many BMP layouts, sizes and row orders. A picture-load hook records the budget's bytes in
 * use during each load, which bounds what sampling holds.
 */
#include "imaging/Thumbnail.h"
#include "imaging/PictureLoading.h"
#include "imaging/PictureMemoryBudget.h"
#include "imaging/PlaceholderPicture.h"
#include "imaging/TImageEnMView.h"

#include "BmpWriter.h"
#include "Sandbox.h"

#include <gtest/gtest.h>

#include <random>

using TestSupport::BmpPicture;

namespace {

// Loads the pictures into a fresh store the way a search does and hands back the store.
class StoreWith {
  public:
    // Slot i holds the file written as "i.bmp", because a fresh store numbers its slots from zero
    // in append order. The filter is set to rfNone before each load, so thumbnails are sampled
    // without the rfFastLinear smoothing the store starts with and tests can predict exact pixels.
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

    // Constructed before store and destroyed after it, because members follow declaration order.
    TestSupport::SandboxTree tree_;
    TImageEnMView store;
};

// A 24-bit picture whose pixel (x, y) has red x mod 256, green y mod 256 and blue x div 256.
BmpPicture coordinates(int width, int height)
{
    // Blue carries x div 256, so columns past 255 still differ. For example, column 633 has red
    // 121 and blue 2.
    BmpPicture picture = TestSupport::Filled(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Index y * width + x, row by row from the top, the order BmpPicture keeps its pixels
            // in.
            picture.pixels[static_cast<std::size_t>(y * width + x)] =
                static_cast<std::uint32_t>((x % 256) << 16 | (y % 256) << 8 | x / 256);
        }
    }
    return picture;
}

// Gives the colour coordinates() stores at (x, y), for comparing against a thumbnail pixel.
TColorBGR atCoordinates(int x, int y)
{
    return MakeColorBGR(static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
                        static_cast<std::uint8_t>(x / 256));
}

// Builds a one-bit picture whose bits are palette indices, 0 black and 1 white, row by row from
// the top. bits must hold width * height entries, or EncodeBmp throws.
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

// Returns the first count bytes of row y, widened to int so a mismatch prints as numbers.
std::vector<int> bytesOfRow(const TIEBitmap& bitmap, int y, int count)
{
    const std::uint8_t* row = bitmap.RowPointer(y);
    return std::vector<int>(row, row + count);
}

// Width, height and format are fatal checks because the row loop reads expected.RowLength() bytes
// from both bitmaps. A fatal failure returns only from this helper, not from the calling test.
// Only the first RowLength bytes of each row are compared.
void expectSameBitmap(const TIEBitmap& actual, const TIEBitmap& expected, const std::string& what)
{
    ASSERT_EQ(actual.BitmapWidth(), expected.BitmapWidth()) << what;
    ASSERT_EQ(actual.BitmapHeight(), expected.BitmapHeight()) << what;
    ASSERT_EQ(actual.PixelFormatOfBitmap(), expected.PixelFormatOfBitmap()) << what;
    for (int y = 0; y < expected.BitmapHeight(); ++y) {
        EXPECT_EQ(bytesOfRow(actual, y, expected.RowLength()),
                  bytesOfRow(expected, y, expected.RowLength()))
            << what << " row " << y;
    }
}

} // namespace

TEST(ThumbnailFit, ScalesEachSideByTheSmallerRatioTruncated)
{
    // Each case multiplies both sides by min(100 / width, 100 / height) and truncates. For
    // example, 640 x 480 takes 0.15625 and gives 100 x 75, and 3 x 7 takes 100 / 7 and gives
    // 42.85, truncated to 42, by 100. Small pictures are enlarged, as 50 x 50 becomes 100 x 100.
    // The 1 x 300 case shows that side comes out 1 although 1 * (100 / 300) truncates to 0.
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
    // The first picture is reduced from 640 x 480 to 100 x 75 with step 6.4. The second is
    // enlarged from 50 x 25 to 100 x 50 with step 0.5.
    const StoreWith thumbnails({coordinates(640, 480), coordinates(50, 25)});
    const TIEBitmap& reduced = thumbnails[0];
    ASSERT_EQ(reduced.BitmapWidth(), 100);
    ASSERT_EQ(reduced.BitmapHeight(), 75);
    // column i takes Trunc(i * 6.4), row j Trunc(j * 6.4)
    const int columns[][2] = {{0, 0}, {1, 6}, {2, 12}, {3, 19}, {5, 32}, {99, 633}};
    const int rows[][2] = {{0, 0}, {3, 19}, {74, 473}};
    // Every listed column is paired with every listed row. For example, column 99 reads source
    // column Trunc(633.6) = 633, which is red 121 and blue 2.
    for (const auto& column : columns) {
        for (const auto& row : rows) {
            EXPECT_EQ(reduced.PixelColor(column[0], row[0]), atCoordinates(column[1], row[1]))
                << column[0] << ", " << row[0];
        }
    }
    // With step 0.5, each source pixel fills a 2 x 2 block. Target (1, 1) still reads (0, 0), and
    // (99, 49) reads (Trunc(49.5), Trunc(24.5)) = (49, 24).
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
    // Each size is tried with rows stored both bottom-up and top-down. The thumbnail
    // ThumbnailOfFile samples from the file must equal MakeThumbnail of the whole decoded picture
    // byte for byte, with smoothing off on both sides.
    for (const auto& size : sizes) {
        for (const bool topDown : {false, true}) {
            BmpPicture picture = coordinates(size.width, size.height);
            picture.topDown = topDown;
            TestSupport::SandboxTree tree;
            tree.add("p.bmp", TestSupport::EncodeBmp(picture));
            const std::optional<TIEBitmap> sampled = ThumbnailOfFile(tree.path("p.bmp"), rfNone);
            const std::optional<QImage> decoded = ReadPictureFile(tree.path("p.bmp"));
            ASSERT_TRUE(sampled.has_value() && decoded.has_value());
            expectSameBitmap(*sampled, MakeThumbnail(*decoded, rfNone),
                             std::to_string(size.width) + " x " + std::to_string(size.height) +
                                 " top-down " + std::to_string(topDown));
        }
    }
}

namespace {

// A way of storing a picture in a BMP file that Qt reads, other than plain 24 bits.
struct BmpLayout {
    const char* name;
    int bitsPerPixel;
    // 12 is the core header; 40, 108 and 124 are the longer headers.
    int infoHeaderSize;
    // Bit-field masks as EncodeBmp takes them, empty for the plain layout.
    std::vector<std::uint32_t> masks;
    // Palette entries, 0 for none; a palette of 2 colours may be black and white.
    int colours = 0;
    // When set, palette entry 0 is black and every other entry white, instead of random colours.
    // With one entry the picture is black only.
    bool blackAndWhite = false;
};

// Built once on the first call and kept for the rest of the run. The palette layouts with fewer
// colours than their depth allows (1 of 2, 3 of 16, 5 of 256) are the ones the past-the-palette
// test uses.
const std::vector<BmpLayout>& readableLayouts()
{
    static const std::vector<BmpLayout> layouts = {
        {"1 bit", 1, 40, {}, 2},
        {"black and white", 1, 40, {}, 2, true},
        {"black only", 1, 40, {}, 1, true},
        {"4 bits", 4, 40, {}, 16},
        {"4 bits, 3 colours", 4, 40, {}, 3},
        {"8 bits", 8, 40, {}, 256},
        {"8 bits, 5 colours", 8, 40, {}, 5},
        {"16 bits, 5-5-5", 16, 40, {}},
        {"16 bits, 5-6-5 fields", 16, 40, {0xF800, 0x07E0, 0x001F}},
        {"16 bits, 4-4-4-4 fields with alpha", 16, 108, {0x0F00, 0x00F0, 0x000F, 0xF000}},
        {"32 bits", 32, 40, {}},
        {"32 bits with alpha", 32, 108, {}},
        {"32 bits, 10-10-10 fields", 32, 40, {0x3FF00000, 0x000FFC00, 0x000003FF}},
        {"32 bits, fields with alpha, 124-byte header",
         32,
         124,
         {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
        {"core header, 1 bit", 1, 12, {}, 2},
        {"core header, 4 bits", 4, 12, {}, 16},
        {"core header, 8 bits", 8, 12, {}, 256},
    };
    return layouts;
}

// A picture of the layout whose stored values are random: palette indices the palette holds,
// or any 16- or 32-bit value.
BmpPicture randomPicture(std::mt19937& random, const BmpLayout& layout, int width, int height,
                         bool topDown)
{
    BmpPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = layout.bitsPerPixel;
    picture.infoHeaderSize = layout.infoHeaderSize;
    picture.masks = layout.masks;
    // Core headers store rows only from the bottom, and EncodeBmp throws for a top-down one, so
    // the flag is dropped for them.
    picture.topDown = topDown && layout.infoHeaderSize != 12;
    for (int i = 0; i < layout.colours; ++i) {
        // Random colours keep only the low 24 bits, the 0xRRGGBB a palette entry holds.
        picture.palette.push_back(layout.blackAndWhite ? (i == 0 ? 0U : 0xFFFFFFU)
                                                       : random() & 0xFFFFFFU);
    }
    // Stored values are drawn below this bound: the palette size when there is a palette,
    // otherwise every value the depth holds. For example, 4 bits with 3 colours gives min(3, 16) =
    // 3, 16 bits gives 65536, and 32 bits gives 2^32, which keeps all of random()'s 32-bit output.
    const std::uint64_t values =
        std::min(layout.colours > 0 ? static_cast<std::uint64_t>(layout.colours) : UINT64_MAX,
                 std::uint64_t{1} << layout.bitsPerPixel);
    for (int i = 0; i < width * height; ++i) {
        picture.pixels.push_back(static_cast<std::uint32_t>(random() % values));
    }
    return picture;
}

// The thumbnail of a file, and how many bytes each load of it held in the picture budget.
struct SampledThumbnail {
    std::optional<TIEBitmap> thumbnail;
    std::vector<std::int64_t> heldBytes;
};

// Installs a load hook for one ThumbnailOfFile call. Each time the loader calls the hook, it
// records the budget's bytes in use and returns true. The hook captures this local by reference,
// so it is reset to empty before returning.
SampledThumbnail sampledThumbnail(const std::string& path)
{
    SampledThumbnail sampled;
    SetPictureLoadHook([&sampled](bool) {
        sampled.heldBytes.push_back(PictureLoadingBudget().BytesInUse());
        return true;
    });
    sampled.thumbnail = ThumbnailOfFile(path, rfNone);
    SetPictureLoadHook({});
    return sampled;
}

// The file of a picture with gap bytes between the palette and the rows, which the pixel data
// offset skips.
std::string withGapBeforeRows(std::string bytes, std::uint32_t gap)
{
    // Bytes 10 to 13 of the file header give where the rows begin. The gap, filled with 0x5A, is
    // inserted there, after the palette.
    const std::uint32_t offset = TestSupport::U32At(bytes, 10);
    bytes.insert(offset, gap, '\x5A');
    // Rewrites file-header bytes 2 to 13. The file size grows by the gap, the reserved field at 6
    // is copied unchanged, and the row offset moves by the gap. For example, offset 54 with gap 5
    // puts the rows at 59. With gap 0 the bytes come back unchanged.
    std::string fields;
    TestSupport::AppendU32(fields, TestSupport::U32At(bytes, 2) + gap);
    TestSupport::AppendU32(fields, TestSupport::U32At(bytes, 6));
    TestSupport::AppendU32(fields, offset + gap);
    return bytes.replace(2, fields.size(), fields);
}

// The thumbnail of a BMP file is what the thumbnail of its whole decoded picture is, or both
// are refused; one that reads does so on its first load, holding a band's bytes or less.
void expectThumbnailOfDecodedPicture(const BmpPicture& picture, const std::string& what,
                                     std::uint32_t gapBeforeRows = 0)
{
    TestSupport::SandboxTree tree;
    tree.add("p.bmp", withGapBeforeRows(TestSupport::EncodeBmp(picture), gapBeforeRows));
    const std::string path = tree.path("p.bmp");
    const SampledThumbnail sampled = sampledThumbnail(path);
    const std::optional<QImage> decoded = ReadPictureFile(path);
    // Sampling and decoding must both succeed or both refuse. Pixels and memory are checked only
    // when the decode succeeds.
    ASSERT_EQ(sampled.thumbnail.has_value(), decoded.has_value()) << what;
    if (decoded) {
        expectSameBitmap(*sampled.thumbnail, MakeThumbnail(*decoded, rfNone), what);
        // Each thumbnail takes exactly one load, and the bytes it holds stay under 3 << 20 =
        // 3,145,728. For comparison, a 1200 x 800 picture at 4 bytes a pixel would need 3,840,000
        // bytes whole.
        ASSERT_EQ(sampled.heldBytes.size(), 1U) << what;
        EXPECT_LT(sampled.heldBytes[0], std::int64_t{3} << 20) << what;
    }
}

std::string describe(const BmpLayout& layout, const BmpPicture& picture)
{
    return std::string(layout.name) + ", " + std::to_string(picture.width) + " x " +
           std::to_string(picture.height) + (picture.topDown ? " from the top" : "");
}

} // namespace

TEST(ThumbnailStore, ABmpSampledFromItsRowsGivesTheDecodedPicturesThumbnail)
{
    // Pictures enlarged and reduced, of thumbnail size, in one band and in many, and one big
    // enough that decoding it whole would hold far more than a band.
    const struct {
        int width, height;
    } sizes[] = {{1, 1},    {2, 1},     {1, 3},   {3, 2},   {7, 5},
                 {100, 50}, {101, 100}, {640, 3}, {1, 300}, {333, 517}};
    // The seed is fixed, so every run draws the same pictures and a failure names a reproducible
    // case.
    std::mt19937 random(22);
    bool bigFromTheTop = false;
    for (const BmpLayout& layout : readableLayouts()) {
        for (const auto& size : sizes) {
            for (const bool topDown : {false, true}) {
                const BmpPicture picture =
                    randomPicture(random, layout, size.width, size.height, topDown);
                expectThumbnailOfDecodedPicture(picture, describe(layout, picture));
            }
        }
        // The flag is flipped before use, so the big picture alternates between row orders from
        // layout to layout, starting top-down. Core-header layouts still get bottom-up rows,
        // because randomPicture drops the flag for them.
        bigFromTheTop = !bigFromTheTop;
        const BmpPicture big = randomPicture(random, layout, 1200, 800, bigFromTheTop);
        expectThumbnailOfDecodedPicture(big, describe(layout, big));
    }
    // Random pictures, every other one with rows that lie past a gap after the palette.
    for (int i = 0; i < 40; ++i) {
        // Layout, width 1 to 900, height 1 to 700 and row order are all random. Odd i add a gap of
        // 1 to 16 bytes before the rows.
        const BmpLayout& layout = readableLayouts()[random() % readableLayouts().size()];
        const BmpPicture picture =
            randomPicture(random, layout, 1 + static_cast<int>(random() % 900),
                          1 + static_cast<int>(random() % 700), random() % 2 == 0);
        const auto gap = static_cast<std::uint32_t>(i % 2 == 0 ? 0 : 1 + random() % 16);
        expectThumbnailOfDecodedPicture(
            picture, describe(layout, picture) + ", gap " + std::to_string(gap), gap);
    }
}

TEST(ThumbnailStore, ABmpNamingAColourPastItsPaletteIsRefusedWhereverThatPixelLies)
{
    // 300 rows reduce to 100: the sample takes every third row, so rows 1 and 2 are skipped.
    std::mt19937 random(7);
    for (const BmpLayout& layout : readableLayouts()) {
        // Only a palette shorter than its depth allows can be named past its end. Of
        // readableLayouts, that leaves "black only", "4 bits, 3 colours" and "8 bits, 5 colours".
        if (layout.colours == 0 || layout.colours == 1 << layout.bitsPerPixel) {
            continue;
        }
        // 200 x 300 fits to 66 x 100 and reads rows 0, 3, up to 297, so rows 1, 2 and 299 are
        // never sampled. The expected refusal there shows indices are checked even in rows the
        // thumbnail skips. Row 2 is written top-down; the others are bottom-up, where row 299 is
        // stored first.
        for (const int row : {0, 1, 2, 299}) {
            BmpPicture picture = randomPicture(random, layout, 200, 300, row == 2);
            // Column 77 of that row gets index colours, one past the last palette entry.
            picture.pixels[static_cast<std::size_t>(row * 200 + 77)] =
                static_cast<std::uint32_t>(layout.colours);
            const std::string what = describe(layout, picture) + ", row " + std::to_string(row);
            // This call checks only that sampling and decoding agree. The next check requires the
            // sampled thumbnail to be refused.
            expectThumbnailOfDecodedPicture(picture, what);
            TestSupport::SandboxTree tree;
            tree.add("p.bmp", TestSupport::EncodeBmp(picture));
            EXPECT_FALSE(ThumbnailOfFile(tree.path("p.bmp"), rfNone).has_value()) << what;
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
    // 4 x 2 enlarges by 25 to 100 x 50. Target (24, 24) reads source (0, 0), index 1; (25, 0)
    // reads (1, 0), index 2; (99, 25) reads (3, 1), index 0, black. The 8-bit indices come out as
    // 24-bit colour.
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
    // The store starts with rfFastLinear. The middle pixel of the enlarged black and white pair
    // has green strictly between 0 and 255, which shows neighbouring source pixels were blended.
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
    // 100 x 50 already fits the box at scale 1, so each thumbnail keeps its source's format. The
    // one-bit picture stays ie1g, with its white pixel at (1, 0).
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
    // Box 0 holds 2 white of 4, 255 * 2 / 4 = 127.5, stored as 128. Boxes 1 and 2 hold 3 of 4,
    // 191.25, stored as 191. Each gray repeats in all three bytes. Target 50 covers source columns
    // 100 and 101, which are all white.
    EXPECT_EQ(bytesOfRow(scaled, 0, 9),
              (std::vector<int>{128, 128, 128, 191, 191, 191, 191, 191, 191}));
    EXPECT_EQ(scaled.PixelColor(50, 0), MakeColorBGR(255, 255, 255));

    // Enlarged 1 x 2 to 50 x 100: every target pixel covers one source pixel.
    const TIEBitmap& enlarged = thumbnails[1];
    ASSERT_EQ(enlarged.BitmapWidth(), 50);
    // The ratio is min(100, 50) = 50. Target row 49 reads source row 0, which is white, and row 50
    // reads source row 1, which is black.
    EXPECT_EQ(enlarged.PixelColor(49, 49), MakeColorBGR(255, 255, 255));
    EXPECT_EQ(enlarged.PixelColor(0, 50), MakeColorBGR(0, 0, 0));
}

TEST(ThumbnailStore, TransparentPixelsTurnGrayWhenScaled)
{
    // A 2 x 2, 32-bit picture with the default 108-byte header and alpha mask. Every pixel is
    // half-transparent red except (1, 0).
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
    // Bytes run blue, green, red, alpha, so target (0, 0) keeps red with alpha 0x80.
    EXPECT_EQ(bytesOfRow(scaled, 0, 4), (std::vector<int>{0, 0, 255, 0x80}));
    // Target 50 reads source column 1, the fully transparent green. Its alpha, the last byte of
    // the first 51 pixels, becomes 255 and its colour 128 gray.
    EXPECT_EQ(bytesOfRow(scaled, 0, 51 * 4).back(), 255);
    EXPECT_EQ(scaled.PixelColor(50, 0), MakeColorBGR(128, 128, 128));

    const TIEBitmap& kept = thumbnails[1];
    // A 100 x 100 picture is not scaled, so its transparent white pixel keeps both its colour and
    // alpha 0.
    EXPECT_EQ(bytesOfRow(kept, 0, 4), (std::vector<int>{255, 255, 255, 0}));
}

TEST(ThumbnailStore, UnreadableFilesShareOnePlaceholder)
{
    TestSupport::SandboxTree tree;
    tree.add("junk.bmp", "not a picture");
    TImageEnMView store;
    // A file that is not a picture and a path that does not exist both fail to load, yet each
    // still takes a slot.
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
    // Indices come back in append order from zero, and ClearThumbnails starts the numbering over.
    EXPECT_EQ(store.AppendThumbnailSlot(), 0);
    EXPECT_EQ(store.AppendThumbnailSlot(), 1);
    EXPECT_EQ(store.ThumbnailCount(), 2);
    store.ClearThumbnails();
    EXPECT_EQ(store.ThumbnailCount(), 0);
    EXPECT_EQ(store.AppendThumbnailSlot(), 0);
}
