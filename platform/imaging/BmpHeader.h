#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// Little-endian fields of a file's bytes, read only after `has` has said they are there.
class LittleEndianBytes {
  public:
    explicit LittleEndianBytes(const QByteArray& bytes) : bytes_(bytes) {}

    bool has(std::int64_t offset, std::int64_t count) const
    {
        return offset >= 0 && count >= 0 && offset <= size() && count <= size() - offset;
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

enum BmpCompression : std::uint32_t { BmpPlain = 0, BmpRle8 = 1, BmpRle4 = 2, BmpBitFields = 3 };

// The fields of a ".bmp" file's headers that say where its pixels lie and how many there are.
struct BmpHeader {
    std::int64_t width = 0;
    std::int64_t height = 0; // negative for rows stored from the top
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = BmpPlain;
    std::int64_t dataOffset = 0;
    std::int64_t paletteOffset = 0;
    // Past the info header and the bit-field masks that may follow it.
    std::int64_t headersEnd = 0;
    bool isCore = false;           // the 12-byte header, whose palette entries are three bytes
    std::uint32_t coloursUsed = 0; // 0: as many as the bits per pixel can name

    std::int64_t rows() const { return height < 0 ? -height : height; }
    bool isRunLength() const { return compression == BmpRle8 || compression == BmpRle4; }
    // The bytes of one stored row, padded to a multiple of four; below 2^34.
    std::int64_t rowBytes() const { return (width * bitsPerPixel + 31) / 32 * 4; }
};

// How many of a file's first bytes ReadBmpHeader reads at most.
constexpr std::int64_t BmpHeaderBytes = 14 + 40;

// The headers of a ".bmp" file from its first bytes, when the file holds them in full and
// their fields are sane: a header of a version that every reader of the program reads alike
// (12, 40, 108 or 124 bytes), a known compression, a bit count that goes with it, one colour
// plane, sides that are not 0 (nor above 32767 in a 12-byte header), rows stored from the top
// only without compression, and pixel data that starts past the headers.
std::optional<BmpHeader> ReadBmpHeader(const QByteArray& head, std::int64_t fileSize);
