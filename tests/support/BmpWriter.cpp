#include "BmpWriter.h"

#include <fstream>
#include <stdexcept>

namespace TestSupport {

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

namespace {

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
            row.push_back(static_cast<char>(value & 0xFFU));
            row.push_back(static_cast<char>((value >> 8) & 0xFFU));
            row.push_back(static_cast<char>((value >> 16) & 0xFFU));
            if (picture.bitsPerPixel == 32) {
                row.push_back(static_cast<char>((value >> 24) & 0xFFU));
            }
        }
    }
    while (row.size() % 4 != 0) {
        row.push_back('\0');
    }
    return row;
}

// The padded rows, from the bottom, as runs of at most 255 equal bytes.
std::string runLengthRows(const std::string& rows, std::size_t rowBytes)
{
    std::string stream;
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
    return stream + std::string("\0\1", 2);
}

} // namespace

BmpPicture Rgb24(const std::vector<std::vector<std::uint32_t>>& rows)
{
    BmpPicture picture;
    picture.height = static_cast<int>(rows.size());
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

std::string EncodeBmp(const BmpPicture& picture)
{
    const int bpp = picture.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        throw std::invalid_argument("unsupported bit depth");
    }
    if (picture.pixels.size() != static_cast<std::size_t>(picture.width * picture.height)) {
        throw std::invalid_argument("pixel count does not match the size");
    }
    const bool withAlpha = bpp == 32;
    const std::uint32_t headerSize = withAlpha ? 108 : 40;
    const std::uint32_t paletteBytes =
        bpp <= 8 ? static_cast<std::uint32_t>(picture.palette.size() * 4) : 0;
    std::string rows;
    for (int i = 0; i < picture.height; ++i) {
        rows += encodeRow(picture, picture.topDown ? i : picture.height - 1 - i);
    }
    if (picture.runLength) {
        if (bpp != 8 || picture.topDown) {
            throw std::invalid_argument("run-length pictures are 8 bits from the bottom");
        }
        rows = runLengthRows(rows, rows.size() / static_cast<std::size_t>(picture.height));
    }
    const std::uint32_t offset = 14 + headerSize + paletteBytes;

    std::string out = "BM";
    AppendU32(out, offset + static_cast<std::uint32_t>(rows.size()));
    AppendU32(out, 0);
    AppendU32(out, offset);
    AppendU32(out, headerSize);
    AppendU32(out, static_cast<std::uint32_t>(picture.width));
    AppendU32(out, static_cast<std::uint32_t>(picture.topDown ? -picture.height : picture.height));
    AppendU16(out, 1);
    AppendU16(out, static_cast<std::uint32_t>(bpp));
    AppendU32(out, withAlpha           ? 3
                   : picture.runLength ? 1
                                       : 0); // BI_BITFIELDS carries the alpha mask; 1 is RLE8
    AppendU32(out, static_cast<std::uint32_t>(rows.size()));
    AppendU32(out, 2835);
    AppendU32(out, 2835);
    AppendU32(out, bpp <= 8 ? static_cast<std::uint32_t>(picture.palette.size()) : 0);
    AppendU32(out, 0);
    if (withAlpha) {
        AppendU32(out, 0x00FF0000U);
        AppendU32(out, 0x0000FF00U);
        AppendU32(out, 0x000000FFU);
        AppendU32(out, 0xFF000000U);
        AppendU32(out, 0x73524742U); // sRGB
        for (int i = 0; i < 12; ++i) {
            AppendU32(out, 0);
        }
    }
    for (const std::uint32_t colour : picture.palette) {
        AppendU32(out, colour & 0x00FFFFFFU);
    }
    return out + rows;
}

void WriteBmp(const std::filesystem::path& path, const BmpPicture& picture)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const std::string bytes = EncodeBmp(picture);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace TestSupport
