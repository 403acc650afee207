#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// A picture for a test fixture, written out as a ".bmp" file.
// 1, 4 and 8 bits: `pixels` holds palette indices and `palette` the colours (0xRRGGBB).
// 16 bits: `pixels` holds the stored values. 24 bits: `pixels` holds 0xRRGGBB. 32 bits:
// `pixels` holds 0xAARRGGBB, by default written with an alpha mask so that readers see the
// alpha channel.
struct BmpPicture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    bool topDown = false;
    // 0: 108 bytes for 32 bits, 40 for the others. 12 is the core header, whose palette entries
    // are three bytes, of rows from the bottom only.
    int infoHeaderSize = 0;
    // The red, green, blue and alpha masks of bit fields; none, the plain layout, unless a
    // 32-bit picture has a header of 108 bytes. A 40-byte header is followed by the first three.
    std::vector<std::uint32_t> masks;
    // 8 bits from the bottom only: the rows written run-length compressed (RLE8) as ImageMagick
    // writes them, in runs of equal bytes over the whole padded row, so a run may reach into
    // the padding, each row closed by an end-of-line mark.
    bool runLength = false;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint32_t> pixels; // row by row from the top, width * height entries
};

// A 24-bit picture from rows of 0xRRGGBB values written from the top.
BmpPicture Rgb24(const std::vector<std::vector<std::uint32_t>>& rows);
// A picture of one colour.
BmpPicture Filled(int width, int height, std::uint32_t rgb);

std::string EncodeBmp(const BmpPicture& picture);

// Appends a value to a file's bytes, its lowest byte first.
void AppendU16(std::string& out, std::uint32_t value);
void AppendU32(std::string& out, std::uint32_t value);
// The value of a file's four bytes from offset on, its lowest byte first.
std::uint32_t U32At(const std::string& bytes, std::size_t offset);
void WriteBmp(const std::filesystem::path& path, const BmpPicture& picture);

} // namespace TestSupport
