/*
 * Builds the bytes of small GIF and icon files field by field through AppendU16 and AppendU32, and
 * PNG and JPEG files through Qt's image writers into an in-memory buffer. GifBytes writes the
 * header, a two-colour global table, an optional comment block and graphic control block, one
 * image descriptor, and then the frame's image data from lzwPixels. IconBytes lays out a 40-byte
 * bitmap header, the colour rows and an all-zero mask. iconFile wraps that image, or a PNG given
 * to IconWithPng, in a one-entry icon directory.
 */
#include "GifAndIconFiles.h"

#include "BmpWriter.h"

#include <QBuffer>
#include <QImageWriter>

namespace TestSupport {
namespace {

// Image data of a frame of n pixels of colour 0 at the smallest code size (2 bits, codes of
// 3): a clear code before each pixel keeps the codes at 3 bits, then the end code.
std::string lzwPixels(int n)
{
    std::string packed;
    std::uint32_t accumulator = 0;
    int bits = 0;
    const auto put = [&](std::uint32_t code) {
        // Codes are packed lowest bit first: each 3-bit code goes above the bits still waiting,
        // and whole bytes leave from the bottom. Clear (4) then 0 hold 6 bits and emit nothing;
        // the next clear makes 9 bits and emits the byte 0x04.
        accumulator |= code << bits;
        bits += 3;
        while (bits >= 8) {
            packed.push_back(static_cast<char>(accumulator & 0xFFU));
            accumulator >>= 8;
            bits -= 8;
        }
    };
    for (int i = 0; i < n; ++i) {
        put(4);
        put(0);
    }
    put(5);
    // Flushes the last partial byte, with its unused high bits zero.
    if (bits > 0) {
        packed.push_back(static_cast<char>(accumulator & 0xFFU));
    }
    // The data opens with the minimum code size 2, then sub-blocks of at most 255 bytes, each led
    // by its length. For one pixel, codes 4, 0, 5 take 9 bits and fill two bytes, which form a
    // single sub-block.
    std::string blocks(1, '\x02');
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::string block = packed.substr(at, 255);
        blocks.push_back(static_cast<char>(block.size()));
        blocks += block;
    }
    // The zero-length sub-block ends the frame's data.
    return blocks + std::string(1, '\0');
}

} // namespace

std::string GifBytes(const GifLayout& layout)
{
    std::string bytes = "GIF89a";
    AppendU16(bytes, static_cast<std::uint32_t>(layout.screenWidth));
    AppendU16(bytes, static_cast<std::uint32_t>(layout.screenHeight));
    bytes += std::string("\x80\0\0", 3);           // a global table of two colours
    bytes += std::string("\0\0\0\xFF\xFF\xFF", 6); // black and white
    if (layout.comment) {
        // Comment extension: the '!' introducer, label 0xFE, one five-byte sub-block and the zero
        // that ends the sub-blocks, nine bytes in all.
        bytes += std::string("!\xFE\x05hello\0", 9);
    }
    if (layout.disposal >= 0) {
        bytes += std::string("!\xF9\x04", 3);
        // Disposal occupies bits 2 to 4 of the packed byte, so a disposal of 3 is written as 0x0C.
        bytes.push_back(static_cast<char>(layout.disposal << 2));
        bytes += std::string(4, '\0'); // no delay, no transparent colour, end of blocks
    }
    bytes.push_back(',');
    AppendU16(bytes, static_cast<std::uint32_t>(layout.left));
    AppendU16(bytes, static_cast<std::uint32_t>(layout.top));
    AppendU16(bytes, static_cast<std::uint32_t>(layout.frameWidth));
    AppendU16(bytes, static_cast<std::uint32_t>(layout.frameHeight));
    // A packed byte of zero means no local colour table and no interlacing, so the frame uses the
    // global table.
    bytes.push_back('\0');
    // Every pixel is index 0 of the global table, so the frame is one colour.
    return bytes + lzwPixels(layout.frameWidth * layout.frameHeight) + ";";
}

namespace {

std::string iconFile(int entryWidth, int entryHeight, const std::string& image,
                     std::int64_t claimedBytes = -1)
{
    std::string bytes;
    AppendU16(bytes, 0);
    AppendU16(bytes, 1); // an icon
    AppendU16(bytes, 1); // one image
    // Entry width and height are one byte each, so 256 becomes 0 through the cast.
    bytes.push_back(static_cast<char>(entryWidth));
    bytes.push_back(static_cast<char>(entryHeight));
    bytes += std::string(2, '\0'); // colour count and reserved
    AppendU16(bytes, 1);           // planes
    AppendU16(bytes, 32);          // bits per pixel
    // A negative claimedBytes stores the real length. Any other value lets a test make the entry
    // claim more or fewer bytes than follow.
    AppendU32(bytes, static_cast<std::uint32_t>(claimedBytes < 0 ? static_cast<std::int64_t>(image.size())
                                                                  : claimedBytes));
    // The image starts at byte 22, right after the 6-byte header and the single 16-byte entry.
    AppendU32(bytes, 6 + 16);
    return bytes + image;
}

} // namespace

std::string IconBytes(const IconLayout& layout)
{
    std::string image;
    AppendU32(image, 40);
    AppendU32(image, static_cast<std::uint32_t>(layout.width));
    // The height is doubled because an icon's bitmap header counts the colour rows and the mask
    // rows together.
    AppendU32(image, static_cast<std::uint32_t>(2 * layout.height));
    AppendU16(image, 1);
    AppendU16(image, 32);
    image += std::string(24, '\0');
    image += std::string(static_cast<std::size_t>(layout.width * layout.height) * 4, '\x40');
    // Mask rows hold one bit per pixel, padded to whole 32-bit words: width 1 gives 4 bytes and
    // width 33 gives 8.
    const auto maskRow = static_cast<std::size_t>((layout.width + 31) / 32 * 4);
    image += std::string(maskRow * static_cast<std::size_t>(layout.height), '\0');
    return iconFile(layout.entryWidth, layout.entryHeight, image);
}

std::string IconWithPng(const std::string& png, int entryWidth, int entryHeight,
                        std::int64_t claimedBytes)
{
    return iconFile(entryWidth, entryHeight, png, claimedBytes);
}

std::string PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string JpegBytes(const QImage& image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes.toStdString();
}

} // namespace TestSupport
