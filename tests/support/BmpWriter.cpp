/*
 * Builds the bytes of a BMP file from a BmpPicture: a 14-byte file header, an info header of 12,
 * 40, 108 or 124 bytes with any bit-field masks, the palette, then the rows. Rows are taken from
 * the top of the picture but written bottom-up unless topDown is set. Each row is padded to a
 * multiple of four bytes and, for 8-bit pictures, optionally compressed as RLE8. Every multi-byte
 * value goes out lowest byte first through AppendU16 and AppendU32, which tests also use with
 * U32At to patch encoded files.
 */
#include "BmpWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace TestSupport {

// Writes the low 16 bits as two bytes; higher bits of value are dropped.
void AppendU16(std::string& out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFFU));
    out.push_back(static_cast<char>((value >> 8) & 0xFFU));
}

void AppendU32(std::string& out, std::uint32_t value)
{
    AppendU16(out, value & 0xFFFFU);
    AppendU16(out, value >> 16);
}

// bytes must hold offset + 4 bytes. Each byte is widened through uint8_t, so bytes of 0x80 and
// above are not sign-extended.
std::uint32_t U32At(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[offset + i])) << 8 * i;
    }
    return value;
}

namespace {

// Depths of 8 bits or less are packed with the first pixel in the high bits. For example, 4-bit
// values 3 and 5 give 0x35, and a 1-bit row 1, 0, 1 leaves 0b101, shifted left 5 to 0xA0. Each
// value must fit in bitsPerPixel bits. Wider depths write bitsPerPixel / 8 bytes, lowest first, so
// 0xRRGGBB becomes blue, green, red.
std::string encodeRow(const BmpPicture& picture, int y)
{
    std::string row;
    const auto at = [&](int x) {
        return picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
    };
    if (picture.bitsPerPixel <= 8) {
        const int bits = picture.bitsPerPixel;
        std::uint32_t accumulator = 0;
        int filled = 0;
        for (int x = 0; x < picture.width; ++x) {
            accumulator = (accumulator << bits) | at(x);
            filled += bits;
            if (filled == 8) {
                row.push_back(static_cast<char>(accumulator));
                accumulator = 0;
                filled = 0;
            }
        }
        if (filled > 0) {
            row.push_back(static_cast<char>(accumulator << (8 - filled)));
        }
    } else {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t value = at(x);
            for (int byte = 0; byte < picture.bitsPerPixel / 8; ++byte) {
                row.push_back(static_cast<char>((value >> (8 * byte)) & 0xFFU));
            }
        }
    }
    // Pads with zeros to a multiple of 4 bytes. For example, 3 pixels of 24 bits take 9 bytes and
    // get 3 more.
    while (row.size() % 4 != 0) {
        row.push_back('\0');
    }
    return row;
}

// The padded rows, from the bottom, as runs of at most 255 equal bytes.
std::string runLengthRows(const std::string& rows, std::size_t rowBytes)
{
    std::string stream;
    // rows.size() must be a multiple of rowBytes, and runs never cross a row end. For example,
    // bytes 7, 7, 7, 0 become 03 07 01 00, then 00 00 closes the row.
    for (std::size_t row = 0; row < rows.size(); row += rowBytes) {
        std::size_t x = 0;
        while (x < rowBytes) {
            std::size_t run = 1;
            while (x + run < rowBytes && run < 255 && rows[row + x + run] == rows[row + x]) {
                ++run;
            }
            stream.push_back(static_cast<char>(run));
            stream.push_back(rows[row + x]);
            x += run;
        }
        stream += std::string(2, '\0');
    }
    // 00 01 ends the bitmap. The string needs its length given because it holds a zero byte.
    return stream + std::string("\0\1", 2);
}

} // namespace

BmpPicture Rgb24(const std::vector<std::vector<std::uint32_t>>& rows)
{
    BmpPicture picture;
    picture.height = static_cast<int>(rows.size());
    // The width comes from the first row. EncodeBmp throws if width * height then differs from the
    // number of values.
    picture.width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    for (const auto& row : rows) {
        picture.pixels.insert(picture.pixels.end(), row.begin(), row.end());
    }
    return picture;
}

BmpPicture Filled(int width, int height, std::uint32_t rgb)
{
    BmpPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width * height), rgb);
    return picture;
}

namespace {

// The info header and what follows it before the palette: the bit-field masks that a 40-byte
// header of bit fields leaves outside.
std::string infoHeader(const BmpPicture& picture, std::uint32_t headerSize,
                       const std::vector<std::uint32_t>& masks, std::size_t rowsBytes)
{
    std::string out;
    AppendU32(out, headerSize);
    // The core header holds 16-bit width, height, planes and depth, with no compression or palette
    // count.
    if (headerSize == 12) {
        AppendU16(out, static_cast<std::uint32_t>(picture.width));
        AppendU16(out, static_cast<std::uint32_t>(picture.height));
        AppendU16(out, 1);
        AppendU16(out, static_cast<std::uint32_t>(picture.bitsPerPixel));
        return out;
    }
    AppendU32(out, static_cast<std::uint32_t>(picture.width));
    // A negative height marks rows stored from the top. The cast to uint32 writes its two's
    // complement.
    AppendU32(out, static_cast<std::uint32_t>(picture.topDown ? -picture.height : picture.height));
    AppendU16(out, 1);
    AppendU16(out, static_cast<std::uint32_t>(picture.bitsPerPixel));
    AppendU32(out, !masks.empty()      ? 3
                   : picture.runLength ? 1
                                       : 0); // BI_BITFIELDS carries the masks; 1 is RLE8
    AppendU32(out, static_cast<std::uint32_t>(rowsBytes));
    // 2835 pixels per metre, horizontally and vertically.
    AppendU32(out, 2835);
    AppendU32(out, 2835);
    // Counts the palette entries in use for palette depths, and is 0 otherwise.
    AppendU32(out,
              picture.bitsPerPixel <= 8 ? static_cast<std::uint32_t>(picture.palette.size()) : 0);
    AppendU32(out, 0);
    // A 40-byte header keeps its size field at 40 and is followed by up to three masks. Larger
    // headers hold four masks in place, writing 0 for missing ones, then the colour-space tag, and
    // are zero-padded to headerSize.
    if (headerSize == 40) {
        for (std::size_t i = 0; i < std::min<std::size_t>(masks.size(), 3); ++i) {
            AppendU32(out, masks[i]);
        }
        return out;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        AppendU32(out, i < masks.size() ? masks[i] : 0);
    }
    AppendU32(out, 0x73524742U); // sRGB
    out.resize(headerSize, '\0');
    return out;
}

} // namespace

std::string EncodeBmp(const BmpPicture& picture)
{
    const int bpp = picture.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        throw std::invalid_argument("unsupported bit depth");
    }
    if (picture.pixels.size() != static_cast<std::size_t>(picture.width * picture.height)) {
        throw std::invalid_argument("pixel count does not match the size");
    }
    // Header size 0 picks 108 bytes for 32 bits and 40 otherwise.
    const std::uint32_t headerSize = picture.infoHeaderSize != 0
                                         ? static_cast<std::uint32_t>(picture.infoHeaderSize)
                                         : (bpp == 32 ? 108 : 40);
    std::vector<std::uint32_t> masks = picture.masks;
    if (masks.empty() && bpp == 32 && headerSize == 108) {
        masks = {0x00FF0000U, 0x0000FF00U, 0x000000FFU, 0xFF000000U};
    }
    if (headerSize == 12 && picture.topDown) {
        throw std::invalid_argument("a core header stores its rows from the bottom");
    }
    std::string rows;
    for (int i = 0; i < picture.height; ++i) {
        // Rows are appended in file order, so a bottom-up picture writes its row height - 1 first.
        rows += encodeRow(picture, picture.topDown ? i : picture.height - 1 - i);
    }
    if (picture.runLength) {
        if (bpp != 8 || picture.topDown) {
            throw std::invalid_argument("run-length pictures are 8 bits from the bottom");
        }
        // Every padded row has the same length, so dividing the total by height recovers it.
        rows = runLengthRows(rows, rows.size() / static_cast<std::size_t>(picture.height));
    }
    std::string headers = infoHeader(picture, headerSize, masks, rows.size());
    // Each palette entry goes out as blue, green, red, plus a zero byte except in core-header
    // files, whose entries are three bytes.
    for (const std::uint32_t colour : picture.palette) {
        AppendU16(headers, colour & 0xFFFFU);
        headers.push_back(static_cast<char>((colour >> 16) & 0xFFU));
        if (headerSize != 12) {
            headers.push_back('\0');
        }
    }
    // The rows start after the 14-byte file header, the info header and the palette. The size
    // field counts the whole file.
    const auto offset = static_cast<std::uint32_t>(14 + headers.size());
    std::string out = "BM";
    AppendU32(out, offset + static_cast<std::uint32_t>(rows.size()));
    AppendU32(out, 0);
    AppendU32(out, offset);
    return out + headers + rows;
}

void WriteBmp(const std::filesystem::path& path, const BmpPicture& picture)
{
    // Creates the parent directories first, and throws with the path if the write fails.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const std::string bytes = EncodeBmp(picture);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace TestSupport
