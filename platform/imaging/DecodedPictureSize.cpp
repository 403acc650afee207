#include "imaging/DecodedPictureSize.h"

#include "imaging/BmpHeader.h"

#include <QIODevice>

namespace {

// Bytes of a device at given offsets; the device is put back where it was when this goes.
class DeviceBytes {
  public:
    explicit DeviceBytes(QIODevice& device) : device_(device), start_(device.pos()) {}
    ~DeviceBytes() { device_.seek(start_); }
    DeviceBytes(const DeviceBytes&) = delete;
    DeviceBytes& operator=(const DeviceBytes&) = delete;

    // count bytes from offset on; fewer when the device ends first.
    QByteArray at(qint64 offset, qint64 count)
    {
        return device_.seek(offset) ? device_.read(count) : QByteArray();
    }

  private:
    QIODevice& device_;
    qint64 start_;
};

constexpr qint64 GifHeaderBytes = 6 + 7;
constexpr std::uint32_t GifColourTableFlag = 0x80;

// The offset past a GIF extension's chain of sub-blocks, each a length byte and that many
// bytes, ended by an empty one; nothing when the file ends first.
std::optional<qint64> pastSubBlocks(DeviceBytes& bytes, qint64 at)
{
    for (;;) {
        const QByteArray length = bytes.at(at, 1);
        if (length.isEmpty()) {
            return std::nullopt;
        }
        const auto count = static_cast<std::uint8_t>(length[0]);
        at += 1 + count;
        if (count == 0) {
            return at;
        }
    }
}

// Qt's GIF decoder makes its picture at the logical screen's size, read from the screen
// descriptor, when the first image descriptor comes; a side of the screen that is 0 becomes
// the frame's far edge on that side.
std::optional<QSize> gifSize(QIODevice& device)
{
    DeviceBytes bytes(device);
    const QByteArray headBytes = bytes.at(0, GifHeaderBytes);
    const LittleEndianBytes head(headBytes);
    if (!head.has(0, GifHeaderBytes)) {
        return std::nullopt;
    }
    const std::uint32_t flags = head.byte(10);
    qint64 at = GifHeaderBytes;
    if ((flags & GifColourTableFlag) != 0) {
        at += 3 * (qint64{2} << (flags & 7));
    }
    for (;;) {
        const QByteArray introducer = bytes.at(at, 2);
        if (introducer.isEmpty()) {
            return std::nullopt;
        }
        if (introducer[0] == ',') {
            break;
        }
        if (introducer[0] != '!' || introducer.size() < 2) {
            return std::nullopt;
        }
        const std::optional<qint64> next = pastSubBlocks(bytes, at + 2);
        if (!next) {
            return std::nullopt;
        }
        at = *next;
    }
    const QByteArray frameBytes = bytes.at(at + 1, 8);
    const LittleEndianBytes frame(frameBytes);
    if (!frame.has(0, 8)) {
        return std::nullopt;
    }
    const std::uint32_t screenWidth = head.u16(6);
    const std::uint32_t screenHeight = head.u16(8);
    return QSize(static_cast<int>(screenWidth != 0 ? screenWidth : frame.u16(0) + frame.u16(4)),
                 static_cast<int>(screenHeight != 0 ? screenHeight : frame.u16(2) + frame.u16(6)));
}

constexpr qint64 IconDirectoryBytes = 6 + 16;
const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

// Qt's icon decoder reads the first image of the directory: a PNG at the size of its own
// header, or a BMP whose sides are those of the directory entry, where a side of 0 (256 in
// the entry's terms) is taken from the image's own header, whose height counts the mask too.
std::optional<QSize> iconSize(QIODevice& device)
{
    DeviceBytes bytes(device);
    const QByteArray directoryBytes = bytes.at(0, IconDirectoryBytes);
    const LittleEndianBytes directory(directoryBytes);
    if (!directory.has(0, IconDirectoryBytes) || directory.u16(0) != 0 ||
        (directory.u16(2) != 1 && directory.u16(2) != 2) || directory.u16(4) == 0) {
        return std::nullopt;
    }
    const qint64 image = directory.u32(6 + 12);
    if (bytes.at(image, PngSignature.size()) == PngSignature) {
        const QByteArray pngHeader = bytes.at(image + 16, 8);
        if (pngHeader.size() < 8) {
            return std::nullopt;
        }
        const auto bigEndian = [&](int offset) {
            return static_cast<qint64>(static_cast<std::uint8_t>(pngHeader[offset])) << 24 |
                   static_cast<std::uint8_t>(pngHeader[offset + 1]) << 16 |
                   static_cast<std::uint8_t>(pngHeader[offset + 2]) << 8 |
                   static_cast<std::uint8_t>(pngHeader[offset + 3]);
        };
        const qint64 width = bigEndian(0);
        const qint64 height = bigEndian(4);
        if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) {
            return std::nullopt;
        }
        return QSize(static_cast<int>(width), static_cast<int>(height));
    }
    const QByteArray infoBytes = bytes.at(image, 12);
    const LittleEndianBytes info(infoBytes);
    if (!info.has(0, 12)) {
        return std::nullopt;
    }
    const std::uint32_t entryWidth = directory.byte(6);
    const std::uint32_t entryHeight = directory.byte(7);
    const auto width = static_cast<std::int32_t>(entryWidth != 0 ? entryWidth : info.u32(4));
    const auto height = static_cast<std::int32_t>(entryHeight != 0 ? entryHeight : info.u32(8) / 2);
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return QSize(width, height);
}

// Formats whose readers tell from the header the very size they decode at.
bool readerTellsTheDecodedSize(const QByteArray& format)
{
    static const QByteArray formats[] = {"png", "jpeg", "jpg", "pbm", "pgm", "ppm", "xbm", "xpm"};
    for (const QByteArray& known : formats) {
        if (format == known) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<QSize> DecodedPictureSize(QImageReader& reader, const QByteArray& format)
{
    if (format == "gif") {
        return gifSize(*reader.device());
    }
    if (format == "ico" || format == "cur") {
        return iconSize(*reader.device());
    }
    if (!readerTellsTheDecodedSize(format)) {
        return std::nullopt;
    }
    const QSize size = reader.size();
    return size.isValid() && !size.isEmpty() ? std::optional<QSize>(size) : std::nullopt;
}
