#include "imaging/BmpStructure.h"

#include <cstdint>

namespace {

constexpr std::int64_t FileHeaderSize = 14;

class ByteReader {
  public:
    explicit ByteReader(const QByteArray& bytes) : bytes_(bytes) {}

    bool has(std::int64_t offset, std::int64_t count) const
    {
        return offset >= 0 && count >= 0 && offset + count <= bytes_.size();
    }
    std::uint32_t byte(std::int64_t offset) const
    {
        return static_cast<std::uint8_t>(bytes_[static_cast<qsizetype>(offset)]);
    }
    std::uint32_t u16(std::int64_t offset) const { return byte(offset) | byte(offset + 1) << 8; }
    std::uint32_t u32(std::int64_t offset) const { return u16(offset) | u16(offset + 2) << 16; }
    std::int64_t size() const { return bytes_.size(); }

  private:
    const QByteArray& bytes_;
};

struct BmpHeader {
    std::int64_t width = 0;
    std::int64_t height = 0; // negative for rows stored from the top
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::int64_t dataOffset = 0;
};

enum Compression : std::uint32_t { Plain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

bool readHeader(const ByteReader& in, BmpHeader& header)
{
    if (!in.has(0, FileHeaderSize + 4) || in.byte(0) != 'B' || in.byte(1) != 'M') {
        return false;
    }
    header.dataOffset = in.u32(10);
    const std::uint32_t infoSize = in.u32(FileHeaderSize);
    if (!in.has(FileHeaderSize, infoSize)) {
        return false;
    }
    const std::int64_t info = FileHeaderSize + 4;
    if (infoSize == 12) {
        header.width = in.u16(info);
        header.height = in.u16(info + 2);
        header.bitsPerPixel = in.u16(info + 6);
        return in.u16(info + 4) == 1;
    }
    if (infoSize < 40) {
        return false;
    }
    header.width = static_cast<std::int32_t>(in.u32(info));
    header.height = static_cast<std::int32_t>(in.u32(info + 4));
    header.bitsPerPixel = in.u16(info + 10);
    header.compression = in.u32(info + 12);
    return in.u16(info + 8) == 1;
}

bool fieldsAreSane(const BmpHeader& header)
{
    if (header.width <= 0 || header.height == 0 || header.height == INT32_MIN) {
        return false;
    }
    switch (header.compression) {
    case Plain:
        return header.bitsPerPixel == 1 || header.bitsPerPixel == 4 || header.bitsPerPixel == 8 ||
               header.bitsPerPixel == 16 || header.bitsPerPixel == 24 || header.bitsPerPixel == 32;
    case BitFields:
        return header.bitsPerPixel == 16 || header.bitsPerPixel == 32;
    case Rle8:
        return header.bitsPerPixel == 8 && header.height > 0;
    case Rle4:
        return header.bitsPerPixel == 4 && header.height > 0;
    default:
        return false;
    }
}

bool plainRowsArePresent(const ByteReader& in, const BmpHeader& header)
{
    // A row holds below 2^31 pixels of at most 32 bits, so its size stays below 2^34; the
    // rows, below 2^31 of them, are counted against the bytes by division, as their product
    // could pass 2^63.
    const std::int64_t rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
    const std::int64_t rows = header.height < 0 ? -header.height : header.height;
    return rows <= (in.size() - header.dataOffset) / rowBytes;
}

// Walks the run-length stream without decoding it: every run and every jump must stay
// inside the picture, and the end-of-picture mark must come before the data ends.
bool runLengthStreamIsSound(const ByteReader& in, const BmpHeader& header)
{
    const std::int64_t pixelsPerByte = header.compression == Rle4 ? 2 : 1;
    std::int64_t at = header.dataOffset;
    std::int64_t x = 0;
    std::int64_t y = 0;
    while (in.has(at, 2)) {
        const std::uint32_t count = in.byte(at);
        const std::uint32_t code = in.byte(at + 1);
        at += 2;
        if (count > 0) {
            x += count;
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (!in.has(at, 2)) {
                return false;
            }
            x += in.byte(at);
            y += in.byte(at + 1);
            at += 2;
        } else {
            const std::int64_t dataBytes = (code + pixelsPerByte - 1) / pixelsPerByte;
            x += code;
            at += (dataBytes + 1) / 2 * 2;
        }
        if (x > header.width || y > header.height || (y == header.height && x > 0)) {
            return false;
        }
    }
    return false;
}

} // namespace

bool BmpStructureIsSound(const QByteArray& bytes)
{
    const ByteReader in(bytes);
    BmpHeader header;
    if (!readHeader(in, header) || !fieldsAreSane(header) || header.dataOffset > in.size()) {
        return false;
    }
    if (header.compression == Rle8 || header.compression == Rle4) {
        return runLengthStreamIsSound(in, header);
    }
    return plainRowsArePresent(in, header);
}
