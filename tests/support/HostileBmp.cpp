/*
 * Builds damaged BMP files, mostly by encoding a valid picture with EncodeBmp and then overwriting
 * header fields at fixed byte offsets, or by splicing a run-length stream or filler bytes in after
 * the headers. put16At and put32At write values low byte first into a string already long enough.
 * Each edit that changes the length also rewrites the file-size field at offset 2. The two writers
 * make sparse files whose headers claim far more data than is stored on disk. HostileBmpFiles
 * gathers the named cases for a test to loop over.
 */
#include "HostileBmp.h"

#include "BmpWriter.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace TestSupport {
namespace {

// operator[] does no bounds check, so offset + 1 must lie inside bytes.
void put16At(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 2; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFU);
    }
}

void put32At(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    put16At(bytes, offset, value & 0xFFFFU);
    put16At(bytes, offset + 2, value >> 16);
}

// An 8-bit picture with a black-and-white palette.
BmpPicture indexed(int width, int height, std::vector<std::uint32_t> pixels)
{
    BmpPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = 8;
    picture.palette = {0x000000, 0xFFFFFF};
    picture.pixels = std::move(pixels);
    return picture;
}

// Width and height 0x7FFFFFFF at 32 bits, with 16 bytes of pixels: 70 bytes in all.
std::string hugeSquareHeader()
{
    // Keeps the 14-byte file header, the 40-byte info header and 16 bytes after them, so only the
    // declared size is huge.
    std::string bytes = EncodeBmp(Filled(2, 2, 0x123456));
    bytes.resize(14 + 40 + 16);
    put32At(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    put32At(bytes, 18, 0x7FFFFFFFU);
    put32At(bytes, 22, 0x7FFFFFFFU);
    put16At(bytes, 28, 32);
    return bytes;
}

// A BITMAPCOREHEADER picture of 65535 x 65535 at 24 bits with one row of pixels.
std::string hugeCoreHeader()
{
    std::string bytes = "BM";
    // File header with the pixel data offset 26, which is the 14-byte file header plus the 12-byte
    // core header.
    bytes += std::string(8, '\0') + BytesOf({26, 0, 0, 0});
    // Core header of 12 bytes: 16-bit width and height of 0xFFFF each, 1 plane and 24 bits per
    // pixel.
    bytes += BytesOf({12, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 24, 0});
    // One row of 65535 pixels at 3 bytes is 196605 bytes, and 3 bytes of padding bring it to
    // 196608, a multiple of four.
    bytes += std::string(65535 * 3 + 3, '\x7F');
    put32At(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

} // namespace

std::string BytesOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int value : values) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

std::string RunLengthBmp(const std::string& stream, int width,
                         const std::vector<std::uint32_t>& palette)
{
    // Encoding a zeroed picture two rows high supplies valid headers and palette. Its pixel rows
    // are then cut off and replaced by the stream.
    BmpPicture picture =
        indexed(width, 2, std::vector<std::uint32_t>(static_cast<std::size_t>(2 * width), 0));
    picture.palette = palette;
    std::string bytes = EncodeBmp(picture);
    // Assumes a 40-byte info header and 4 bytes per palette entry: the default two-colour palette
    // gives 14 + 40 + 8 = 62.
    const std::size_t dataOffset = 14 + 40 + 4 * palette.size();
    bytes.resize(dataOffset);
    bytes += stream;
    put32At(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    put32At(bytes, 30, 1); // RLE8
    // The image size field must equal the stream's length, because a compressed picture's data
    // size cannot be derived from its dimensions.
    put32At(bytes, 34, static_cast<std::uint32_t>(stream.size()));
    return bytes;
}

std::vector<NamedBytes> HostileBmpFiles()
{
    const std::string good = EncodeBmp(Filled(4, 4, 0xFF0000));
    // Each call patches a fresh copy of good, so every case differs from the valid file in one
    // field only.
    const auto patched = [&](std::size_t offset, std::uint32_t value) {
        std::string bytes = good;
        put32At(bytes, offset, value);
        return bytes;
    };
    const auto patched16 = [&](std::size_t offset, std::uint32_t value) {
        std::string bytes = good;
        put16At(bytes, offset, value);
        return bytes;
    };
    // In the run-length cases, (n, i) draws n pixels of index i, 0 0 ends a row, 0 1 ends the
    // picture, 0 2 dx dy jumps, and 0 n with n of 3 or more starts a literal run. For example,
    // {255, 1, 255, 1, 0, 1} draws 510 pixels into a picture of 8.
    return {
        {"empty file", ""},
        {"text", "this is no picture at all"},
        {"truncated rows", good.substr(0, good.size() - 10)},
        {"header cut short", good.substr(0, 20)},
        {"info header size too small", patched(14, 5)},
        {"info header size past the end", patched(14, 100000)},
        {"huge declared width", patched(18, 30000)},
        {"huge declared height", patched(22, 30000)},
        {"huge width and height at 32 bits", hugeSquareHeader()},
        {"huge core header", hugeCoreHeader()},
        {"zero width", patched(18, 0)},
        {"zero height", patched(22, 0)},
        {"negative width", patched(18, 0xFFFFFFFCU)},
        {"most negative height", patched(22, 0x80000000U)},
        {"zero bits per pixel", patched16(28, 0)},
        {"7 bits per pixel", patched16(28, 7)},
        {"64 bits per pixel", patched16(28, 64)},
        {"no colour planes", patched16(26, 0)},
        {"unknown compression", patched(30, 9)},
        {"pixel data offset past the end", patched(10, 1000)},
        {"pixel data offset at the far end of the range", patched(10, 0xFFFFFFFFU)},
        {"palette index out of range", EncodeBmp(indexed(4, 1, {0, 1, 5, 255}))},
        {"run past the row end", RunLengthBmp(BytesOf({9, 1, 0, 1}))},
        {"runs past the last row", RunLengthBmp(BytesOf({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1}))},
        {"stream without an end", RunLengthBmp(BytesOf({4, 1, 0, 0}))},
        {"literal run past the data", RunLengthBmp(BytesOf({0, 4, 1, 1}))},
        {"jump past the picture", RunLengthBmp(BytesOf({0, 2, 1, 9, 0, 1}))},
        {"jump past the row end", RunLengthBmp(BytesOf({0, 2, 200, 0, 0, 1}))},
        {"jump without its offsets", RunLengthBmp(BytesOf({0, 2}))},
        {"long runs that wrap a small counter", RunLengthBmp(BytesOf({255, 1, 255, 1, 0, 1}))},
    };
}

std::string WithPaletteImpliedPastOffset(std::string bytes, std::size_t gap)
{
    // Inserting at the stored offset pushes the rows back by gap bytes, while the offset field
    // keeps its old value.
    bytes.insert(U32At(bytes, 10), gap, '\x5A');
    put32At(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    // Offset 46 is the colour count, and 0 there means a full palette for the bit depth.
    put32At(bytes, 46, 0);
    return bytes;
}

void WriteSparseBmp(const std::filesystem::path& path, int width, int height,
                    std::uintmax_t fileSize, int bitsPerPixel)
{
    BmpPicture first = Filled(1, 1, 0);
    // Above 8 bits the picture keeps Filled's format and no palette, since the bits field is
    // rewritten below anyway.
    if (bitsPerPixel <= 8) {
        first.bitsPerPixel = bitsPerPixel;
        first.palette = {0x000000, 0xFFFFFF};
    }
    std::string head = EncodeBmp(first);
    // Only the headers and any palette are written; the rest of the file is the hole.
    head.resize(U32At(head, 10));
    // The size field is 32 bits, so files of 4 GiB or more record UINT32_MAX.
    put32At(head, 2, static_cast<std::uint32_t>(std::min<std::uintmax_t>(fileSize, UINT32_MAX)));
    put32At(head, 18, static_cast<std::uint32_t>(width));
    put32At(head, 22, static_cast<std::uint32_t>(height));
    put16At(head, 28, static_cast<std::uint32_t>(bitsPerPixel));
    // An image size of 0 leaves a reader to derive the data size from width, height and bits.
    put32At(head, 34, 0);
    {
        std::ofstream out(path, std::ios::binary);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    // The stream is closed and flushed at the end of the block above, so extending the file here
    // keeps the header intact.
    std::filesystem::resize_file(path, fileSize);
}

void WriteBmpWithPixelDataAt(const std::filesystem::path& path, std::string bytes,
                             std::uint32_t dataOffset)
{
    const std::uint32_t stored = U32At(bytes, 10);
    // Splits the rows off at the offset stored by EncodeBmp, before that offset is moved.
    const std::string pixels = bytes.substr(stored);
    bytes.resize(stored);
    put32At(bytes, 2,
            static_cast<std::uint32_t>(
                std::min<std::uintmax_t>(std::uintmax_t{dataOffset} + pixels.size(), UINT32_MAX)));
    put32At(bytes, 10, dataOffset);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Seeking past the written headers and writing there leaves a gap that reads as zeros.
    out.seekp(dataOffset);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace TestSupport
