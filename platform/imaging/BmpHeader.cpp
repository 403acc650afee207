#include "imaging/BmpHeader.h"

namespace {

constexpr std::int64_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t V4HeaderSize = 108;
constexpr std::uint32_t V5HeaderSize = 124;
// The three masks that follow an info header of bit fields; later versions hold them inside.
constexpr std::int64_t BitFieldMasksSize = 12;
// A core header's sides, which Qt's decoder reads as signed 16-bit numbers.
constexpr std::int64_t LargestCoreSide = 32767;

// The header versions that every reader of the program reads alike. The second and third
// versions (52 and 56 bytes) are rare and Qt's decoder refuses them, so they are refused too.
bool isKnownHeaderSize(std::uint32_t size)
{
    return size == CoreHeaderSize || size == InfoHeaderSize || size == V4HeaderSize ||
           size == V5HeaderSize;
}

bool fieldsAreSane(const BmpHeader& header)
{
    if (header.width <= 0 || header.height == 0 || header.height == INT32_MIN) {
        return false;
    }
    const std::uint32_t bits = header.bitsPerPixel;
    switch (header.compression) {
    case BmpPlain:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case BmpBitFields:
        return bits == 16 || bits == 32;
    case BmpRle8:
        return bits == 8 && header.height > 0;
    case BmpRle4:
        return bits == 4 && header.height > 0;
    default:
        return false;
    }
}

} // namespace

std::optional<BmpHeader> ReadBmpHeader(const QByteArray& head, std::int64_t fileSize)
{
    const LittleEndianBytes in(head);
    if (!in.has(0, FileHeaderSize + 4) || in.byte(0) != 'B' || in.byte(1) != 'M') {
        return std::nullopt;
    }
    BmpHeader header;
    header.dataOffset = in.u32(10);
    const std::uint32_t infoSize = in.u32(FileHeaderSize);
    const std::uint32_t fieldsRead = infoSize == CoreHeaderSize ? CoreHeaderSize : InfoHeaderSize;
    if (!isKnownHeaderSize(infoSize) || FileHeaderSize + infoSize > fileSize ||
        !in.has(FileHeaderSize, fieldsRead)) {
        return std::nullopt;
    }
    header.paletteOffset = FileHeaderSize + infoSize;
    const std::int64_t info = FileHeaderSize + 4;
    std::uint32_t planes = 0;
    if (infoSize == CoreHeaderSize) {
        header.width = in.u16(info);
        header.height = in.u16(info + 2);
        planes = in.u16(info + 4);
        header.bitsPerPixel = in.u16(info + 6);
        if (header.width > LargestCoreSide || header.height > LargestCoreSide) {
            return std::nullopt;
        }
    } else {
        header.width = static_cast<std::int32_t>(in.u32(info));
        header.height = static_cast<std::int32_t>(in.u32(info + 4));
        planes = in.u16(info + 8);
        header.bitsPerPixel = in.u16(info + 10);
        header.compression = in.u32(info + 12);
        header.coloursUsed = in.u32(info + 28);
    }
    header.isCore = infoSize == CoreHeaderSize;
    const bool masksFollow = infoSize == InfoHeaderSize && header.compression == BmpBitFields;
    header.headersEnd = header.paletteOffset + (masksFollow ? BitFieldMasksSize : 0);
    if (planes != 1 || !fieldsAreSane(header) || header.dataOffset < header.headersEnd) {
        return std::nullopt;
    }
    return header;
}
