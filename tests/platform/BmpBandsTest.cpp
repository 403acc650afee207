/*
 * Checks that LoadPictureFile, which reads BMP files in bands of stored rows, gives the same
 * result as ReadPictureFile decoding the whole file and BitmapFromImage converting it. The test
 * files are described as BmpPicture values and encoded by EncodeBmp. They cover 1-, 4- and 8-bit
 * indexed pictures, 32 bits with alpha, and 16 bits plain and with bit-field masks, each stored
 * bottom-up and top-down. Further cases add a core header, palettes shorter than their bit depth
 * implies, and a pure black and white palette. Pixel values come from scrambled, so every run
 * writes the same bytes.
 */
#include "imaging/PictureConversion.h"
#include "imaging/PictureLoading.h"

#include "BmpWriter.h"
#include "HostileBmp.h"
#include "Sandbox.h"

#include <gtest/gtest.h>

#include <cstring>

using TestSupport::BmpPicture;

namespace {

// (i + 1) times a fixed odd constant, cut to 32 bits, so index 0 does not give 0.
std::uint32_t scrambled(std::size_t i)
{
    return static_cast<std::uint32_t>((i + 1) * 2654435761U);
}

BmpPicture indexedNoise(int bits, int width, int height, bool topDown)
{
    BmpPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = bits;
    picture.topDown = topDown;
    // There are 2^bits entries, each masked to its low 24 bits.
    const std::size_t colours = std::size_t{1} << bits;
    for (std::size_t i = 0; i < colours; ++i) {
        picture.palette.push_back(scrambled(i) & 0xFFFFFFU);
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(width * height); ++i) {
        // Taken modulo the palette size, so every pixel names an entry that exists.
        picture.pixels.push_back(static_cast<std::uint32_t>((scrambled(i) >> 7) % colours));
    }
    return picture;
}

BmpPicture alphaNoise(int width, int height, bool topDown)
{
    BmpPicture picture = TestSupport::Filled(width, height, 0);
    picture.bitsPerPixel = 32;
    picture.topDown = topDown;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // All four bytes of each 32-bit pixel vary.
        picture.pixels[i] = scrambled(i);
    }
    return picture;
}

// A 16-bit picture: with bit-field masks for 5-6-5 after a 40-byte header, or plain 5-5-5.
BmpPicture sixteenBits(int width, int height, bool bitFields, bool topDown)
{
    BmpPicture picture = TestSupport::Filled(width, height, 0);
    picture.bitsPerPixel = 16;
    picture.topDown = topDown;
    if (bitFields) {
        picture.masks = {0xF800, 0x07E0, 0x001F};
    }
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            // The upper 16 bits of the scrambled value fill the 16-bit pixel. y · 1000 + x gives
            // each position its own seed for widths up to 1000.
            picture.pixels[y * static_cast<std::size_t>(width) + x] = scrambled(y * 1000 + x) >> 16;
        }
    }
    return picture;
}

// An 8-bit picture with a core header, whose palette entries are three bytes.
BmpPicture coreHeader8Bits(int width, int height)
{
    BmpPicture picture = indexedNoise(8, width, height, false);
    // An info header size of 12 selects the core header.
    picture.infoHeaderSize = 12;
    return picture;
}

} // namespace

TEST(BmpBands, APreviewReadInBandsHasThePixelsOfTheWholeDecodedPicture)
{
    // Each picture spans several bands of stored rows, the last one short.
    std::vector<std::pair<std::string, std::string>> files;
    for (const bool topDown : {false, true}) {
        const std::string way = topDown ? " from the top" : " from the bottom";
        files.emplace_back("1 bit" + way,
                           TestSupport::EncodeBmp(indexedNoise(1, 4000, 300, topDown)));
        files.emplace_back("4 bits" + way,
                           TestSupport::EncodeBmp(indexedNoise(4, 1000, 300, topDown)));
        files.emplace_back("8 bits" + way,
                           TestSupport::EncodeBmp(indexedNoise(8, 301, 500, topDown)));
        files.emplace_back("32 bits with alpha" + way,
                           TestSupport::EncodeBmp(alphaNoise(300, 120, topDown)));
        files.emplace_back("16 bits" + way,
                           TestSupport::EncodeBmp(sixteenBits(300, 240, false, topDown)));
        files.emplace_back("16-bit fields" + way,
                           TestSupport::EncodeBmp(sixteenBits(300, 240, true, topDown)));
    }
    files.emplace_back("8 bits, core header", TestSupport::EncodeBmp(coreHeader8Bits(301, 500)));
    // Rows past a palette that runs on from the entries stored, over the pixel data offset.
    for (const int bits : {4, 8}) {
        BmpPicture shortPalette = indexedNoise(bits, 301, 500, false);
        // Only three entries are kept. missing is the byte length of the entries the depth implies
        // but are not stored, four bytes each: (16 - 3) · 4 = 52 for 4 bits and (256 - 3) · 4 =
        // 1012 for 8 bits.
        shortPalette.palette.resize(3);
        const std::size_t missing = ((std::size_t{1} << bits) - 3) * 4;
        files.emplace_back(std::to_string(bits) + " bits, palette implied past the offset",
                           TestSupport::WithPaletteImpliedPastOffset(
                               TestSupport::EncodeBmp(shortPalette), missing));
    }
    BmpPicture blackAndWhite = indexedNoise(1, 4000, 300, false);
    // A palette of exactly black and white, as a case of its own.
    blackAndWhite.palette = {0x000000, 0xFFFFFF};
    files.emplace_back("black and white", TestSupport::EncodeBmp(blackAndWhite));
    for (const auto& [name, bytes] : files) {
        TestSupport::SandboxTree tree;
        tree.add("p.bmp", bytes);
        const std::optional<TIEBitmap> banded = LoadPictureFile(tree.path("p.bmp"));
        const std::optional<QImage> whole = ReadPictureFile(tree.path("p.bmp"));
        ASSERT_TRUE(banded.has_value() && whole.has_value()) << name;
        const TIEBitmap oracle = BitmapFromImage(*whole);
        ASSERT_EQ(banded->BitmapWidth(), oracle.BitmapWidth()) << name;
        ASSERT_EQ(banded->BitmapHeight(), oracle.BitmapHeight()) << name;
        ASSERT_EQ(banded->PixelFormatOfBitmap(), oracle.PixelFormatOfBitmap()) << name;
        // Size and pixel format must match before each row is compared byte for byte over
        // RowLength; a failure names the row.
        for (int y = 0; y < oracle.BitmapHeight(); ++y) {
            ASSERT_EQ(std::memcmp(banded->RowPointer(y), oracle.RowPointer(y),
                                  static_cast<std::size_t>(oracle.RowLength())),
                      0)
                << name << ", row " << y;
        }
    }
}
