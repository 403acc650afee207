#include "imaging/DecodedPictureSize.h"

#include "imaging/BmpHeader.h"
#include "imaging/DeviceBytes.h"
#include "imaging/JpegCoefficients.h"
#include "imaging/XpmNeededBytes.h"

#include <QIODevice>

#include <algorithm>

namespace {

constexpr qint64 GifHeaderBytes = 6 + 7;
constexpr std::uint32_t GifColourTableFlag = 0x80;
constexpr char GifGraphicControl = '\xF9';
constexpr char GifApplication = '\xFF';
constexpr std::uint32_t GifRestorePrevious = 3;

// The offset past a chain of GIF sub-blocks, each a length byte and that many bytes, ended by
// an empty one; nothing when the file ends first.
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

// What Qt's GIF decoder takes from a file's headers up to its first frame: the logical
// screen, the frame's place and whether the frame is to be restored to what lay under it.
struct GifFirstFrame {
    std::uint32_t screenWidth = 0;
    std::uint32_t screenHeight = 0;
    std::uint32_t left = 0;
    std::uint32_t top = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool restoresPrevious = false;
};

// The decoder reads the first block of a graphic control or application extension whatever
// its length, even an empty one, and then sub-blocks up to an empty one; the disposal is
// taken from the graphic control block's first byte, which an empty block leaves as it was,
// so that one may ask for anything. The last graphic control block before the frame holds.
std::optional<GifFirstFrame> readGifFirstFrame(QIODevice& device)
{
    DeviceBytes bytes(device);
    const QByteArray headBytes = bytes.at(0, GifHeaderBytes);
    const LittleEndianBytes head(headBytes);
    if (!head.has(0, GifHeaderBytes)) {
        return std::nullopt;
    }
    GifFirstFrame frame;
    const std::uint32_t flags = head.byte(10);
    qint64 at = GifHeaderBytes;
    if ((flags & GifColourTableFlag) != 0) {
        at += 3 * (qint64{2} << (flags & 7));
    }
    for (;;) {
        const QByteArray introducer = bytes.at(at, 3);
        if (introducer.isEmpty()) {
            return std::nullopt;
        }
        if (introducer[0] == ',') {
            break;
        }
        if (introducer[0] != '!' || introducer.size() < 2) {
            return std::nullopt;
        }
        qint64 blocks = at + 2;
        if (introducer[1] == GifGraphicControl || introducer[1] == GifApplication) {
            if (introducer.size() < 3) {
                return std::nullopt;
            }
            const auto firstBlock = static_cast<std::uint8_t>(introducer[2]);
            if (introducer[1] == GifGraphicControl) {
                const QByteArray packed = bytes.at(at + 3, 1);
                frame.restoresPrevious =
                    firstBlock == 0 ||
                    (!packed.isEmpty() &&
                     (static_cast<std::uint8_t>(packed[0]) >> 2 & 7) == GifRestorePrevious);
            }
            blocks += 1 + firstBlock;
        }
        const std::optional<qint64> next = pastSubBlocks(bytes, blocks);
        if (!next) {
            return std::nullopt;
        }
        at = *next;
    }
    const QByteArray descriptorBytes = bytes.at(at + 1, 8);
    const LittleEndianBytes descriptor(descriptorBytes);
    if (!descriptor.has(0, 8)) {
        return std::nullopt;
    }
    frame.screenWidth = head.u16(6);
    frame.screenHeight = head.u16(8);
    frame.left = descriptor.u16(0);
    frame.top = descriptor.u16(2);
    frame.width = descriptor.u16(4);
    frame.height = descriptor.u16(6);
    return frame;
}

// Qt's GIF decoder makes its picture at the logical screen's size when the first image
// descriptor comes; a side of the screen that is 0 becomes the frame's far edge on that side.
QSize gifSize(const GifFirstFrame& frame)
{
    return QSize(static_cast<int>(frame.screenWidth != 0 ? frame.screenWidth
                                                         : frame.left + frame.width),
                 static_cast<int>(frame.screenHeight != 0 ? frame.screenHeight
                                                          : frame.top + frame.height));
}

// The side of the part of a frame that lies on the screen, as the decoder clips it to copy
// what lies under the frame: from the frame's near edge, or the screen's last pixel when that
// edge is past it, to its far edge within the screen.
std::int64_t clippedSide(std::int64_t screen, std::int64_t near, std::int64_t length)
{
    const std::int64_t far = std::max<std::int64_t>(0, std::min(near + length, screen) - 1);
    return std::min(screen - 1, far) - std::min(screen - 1, near) + 1;
}

// A frame to be restored to what lay under it keeps a copy of that part of the screen, four
// bytes a pixel, beside the picture while it is decoded.
std::int64_t gifBytesBeside(const GifFirstFrame& frame)
{
    if (!frame.restoresPrevious) {
        return 0;
    }
    const QSize screen = gifSize(frame);
    const std::int64_t width = clippedSide(screen.width(), frame.left, frame.width);
    const std::int64_t height = clippedSide(screen.height(), frame.top, frame.height);
    return width > 0 && height > 0 ? 4 * width * height : 0;
}

constexpr qint64 IconDirectoryBytes = 6 + 16;
const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

// The first image of an icon as Qt's icon decoder finds it: the sides its directory entry
// gives, where it lies, the bytes the entry claims for it and whether it is a PNG. Nothing
// when the file holds no directory the decoder accepts.
struct IconImage {
    std::uint32_t entryWidth = 0;
    std::uint32_t entryHeight = 0;
    qint64 offset = 0;
    qint64 claimedBytes = 0;
    bool png = false;
};

std::optional<IconImage> firstIconImage(DeviceBytes& bytes)
{
    const QByteArray directoryBytes = bytes.at(0, IconDirectoryBytes);
    const LittleEndianBytes directory(directoryBytes);
    if (!directory.has(0, IconDirectoryBytes) || directory.u16(0) != 0 ||
        (directory.u16(2) != 1 && directory.u16(2) != 2) || directory.u16(4) == 0) {
        return std::nullopt;
    }
    IconImage image{directory.byte(6), directory.byte(7), directory.u32(6 + 12),
                    directory.u32(6 + 8), false};
    image.png = bytes.at(image.offset, PngSignature.size()) == PngSignature;
    return image;
}

// Qt's icon decoder reads the first image of the directory. A BMP's sides are those of the
// directory entry, where a side of 0 (256 in the entry's terms) is taken from the image's own
// header, whose height counts the mask too. A PNG is decoded as a PNG file (PngHeldByIcon).
std::optional<QSize> iconSize(QIODevice& device)
{
    DeviceBytes bytes(device);
    const std::optional<IconImage> image = firstIconImage(bytes);
    if (!image || image->png) {
        return std::nullopt;
    }
    const QByteArray infoBytes = bytes.at(image->offset, 12);
    const LittleEndianBytes info(infoBytes);
    if (!info.has(0, 12)) {
        return std::nullopt;
    }
    const auto width =
        static_cast<std::int32_t>(image->entryWidth != 0 ? image->entryWidth : info.u32(4));
    const auto height =
        static_cast<std::int32_t>(image->entryHeight != 0 ? image->entryHeight : info.u32(8) / 2);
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
        const std::optional<GifFirstFrame> frame = readGifFirstFrame(*reader.device());
        return frame ? std::optional<QSize>(gifSize(*frame)) : std::nullopt;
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

std::optional<FileRange> PngHeldByIcon(QIODevice& device, qint64 fileSize)
{
    DeviceBytes bytes(device);
    const std::optional<IconImage> image = firstIconImage(bytes);
    if (!image || !image->png) {
        return std::nullopt;
    }
    return FileRange{image->offset, std::min(image->claimedBytes, fileSize - image->offset)};
}

std::int64_t DecoderBytesBeside(QIODevice& device, const QByteArray& format, QSize size)
{
    if (format == "gif") {
        const std::optional<GifFirstFrame> frame = readGifFirstFrame(device);
        return frame ? gifBytesBeside(*frame) : 0;
    }
    if (format == "jpeg" || format == "jpg") {
        return JpegCoefficientBytes(device, size);
    }
    if (format == "xpm") {
        const DeviceBytes keepsItsPlace(device);
        XpmNeededBytes strings(device);
        const std::optional<XpmHeader> header = strings.Header();
        return header ? XpmDecoderBytesBeside(*header) : 0;
    }
    return 0;
}
