#include "imaging/RunLengthBmp.h"

#include "imaging/DeviceBytes.h"

#include <QList>

#include <algorithm>

namespace {

std::int64_t mostColours(const BmpHeader& header)
{
    return std::int64_t{1} << header.bitsPerPixel;
}

// As many colours as the header says, or as the bits can name.
std::int64_t paletteColours(const BmpHeader& header)
{
    return header.coloursUsed == 0 ? mostColours(header) : header.coloursUsed;
}

std::int64_t streamBytesRead(const BmpHeader& header, std::int64_t fileSize)
{
    const std::int64_t paddedWidth = header.rowBytes() * (8 / header.bitsPerPixel);
    const std::int64_t mostStreamBytes = header.rows() * (2 * paddedWidth + 2) + 2;
    return std::clamp<std::int64_t>(fileSize - header.dataOffset, 0, mostStreamBytes);
}

// count bytes of the device from offset on; nothing when it does not hold them all.
std::optional<QByteArray> readAt(QIODevice& device, std::int64_t offset, std::int64_t count)
{
    QByteArray bytes = DeviceBytes(device).at(offset, count);
    if (bytes.size() != count) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<QList<QRgb>> readPalette(QIODevice& device, const BmpHeader& header)
{
    const std::int64_t count = paletteColours(header);
    if (count > mostColours(header)) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = readAt(device, header.paletteOffset, 4 * count);
    if (!bytes) {
        return std::nullopt;
    }
    const LittleEndianBytes in(*bytes);
    QList<QRgb> colours;
    for (std::int64_t i = 0; i < count; ++i) {
        colours.append(qRgb(static_cast<int>(in.byte(4 * i + 2)),
                            static_cast<int>(in.byte(4 * i + 1)),
                            static_cast<int>(in.byte(4 * i))));
    }
    return colours;
}

// Writes the runs of a stream into a picture that starts as index 0 everywhere. Positions
// count rows from the bottom, as the stream does.
class RunPainter {
  public:
    RunPainter(QImage& image, const BmpHeader& header)
        : image_(image), rows_(header.rows()),
          paddedWidth_(header.rowBytes() * (8 / header.bitsPerPixel))
    {
    }

    // Whether count pixels fit at the current position: within the padded row of a row
    // the picture has.
    bool fits(std::int64_t count) const { return y_ < rows_ && x_ + count <= paddedWidth_; }
    // The next pixel; one past the picture's width falls into the row's padding.
    void put(std::uint32_t index)
    {
        if (x_ < image_.width()) {
            image_.scanLine(static_cast<int>(rows_ - 1 - y_))[x_] = static_cast<uchar>(index);
        }
        ++x_;
    }
    void endRow()
    {
        x_ = 0;
        ++y_;
    }
    // A jump may end at the start of the row after the last, and nowhere past it.
    void jump(std::int64_t dx, std::int64_t dy)
    {
        x_ += dx;
        y_ += dy;
    }
    bool isInside() const { return x_ <= paddedWidth_ && y_ <= rows_ && !(y_ == rows_ && x_ > 0); }

  private:
    QImage& image_;
    std::int64_t rows_;
    std::int64_t paddedWidth_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

// Pixel i of a run whose pixels come packed in bytes from offset on.
std::uint32_t packedPixel(const LittleEndianBytes& in, std::int64_t offset, std::int64_t i,
                          std::uint32_t bits)
{
    if (bits == 8) {
        return in.byte(offset + i);
    }
    const std::uint32_t both = in.byte(offset + i / 2);
    return i % 2 == 0 ? both >> 4 : both & 0x0FU;
}

// A repeated run of a 4-bit stream alternates the two halves of its byte.
std::uint32_t repeatedPixel(std::uint32_t value, std::int64_t i, std::uint32_t bits)
{
    if (bits == 8) {
        return value;
    }
    return i % 2 == 0 ? value >> 4 : value & 0x0FU;
}

bool paintStream(const LittleEndianBytes& in, const BmpHeader& header, RunPainter& painter)
{
    const std::uint32_t bits = header.bitsPerPixel;
    std::int64_t at = 0;
    while (in.has(at, 2)) {
        const std::uint32_t count = in.byte(at);
        const std::uint32_t code = in.byte(at + 1);
        at += 2;
        if (count > 0) {
            if (!painter.fits(count)) {
                return false;
            }
            for (std::int64_t i = 0; i < count; ++i) {
                painter.put(repeatedPixel(code, i, bits));
            }
        } else if (code == 0) {
            painter.endRow();
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (!in.has(at, 2)) {
                return false;
            }
            painter.jump(in.byte(at), in.byte(at + 1));
            at += 2;
        } else {
            const std::int64_t dataBytes = bits == 8 ? code : (code + 1) / 2;
            if (!painter.fits(code) || !in.has(at, dataBytes)) {
                return false;
            }
            for (std::int64_t i = 0; i < code; ++i) {
                painter.put(packedPixel(in, at, i, bits));
            }
            at += (dataBytes + 1) / 2 * 2;
        }
        if (!painter.isInside()) {
            return false;
        }
    }
    return false;
}

} // namespace

std::int64_t RunLengthBytesRead(const BmpHeader& header, std::int64_t fileSize)
{
    return 4 * std::min(paletteColours(header), mostColours(header)) +
           streamBytesRead(header, fileSize);
}

std::optional<QImage> ReadRunLengthBmp(QIODevice& device, const BmpHeader& header,
                                       std::int64_t fileSize)
{
    const std::optional<QList<QRgb>> palette = readPalette(device, header);
    if (!palette) {
        return std::nullopt;
    }
    const std::optional<QByteArray> stream =
        readAt(device, header.dataOffset, streamBytesRead(header, fileSize));
    if (!stream) {
        return std::nullopt;
    }
    QImage image(static_cast<int>(header.width), static_cast<int>(header.rows()),
                 QImage::Format_Indexed8);
    if (image.isNull()) {
        return std::nullopt;
    }
    image.fill(0);
    image.setColorTable(*palette);
    RunPainter painter(image, header);
    if (!paintStream(LittleEndianBytes(*stream), header, painter)) {
        return std::nullopt;
    }
    return image;
}
