#include "imaging/BmpBands.h"

#include "imaging/PictureConversion.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int64_t MostPaletteColours = 256;

// Where Qt's decoder has read the headers, the bit-field masks and the palette: an indexed
// picture has as many colours as its header says, or as its bits can name, each of three
// bytes after a core header and of four after the others.
std::int64_t paletteEnd(const BmpHeader& header)
{
    if (header.bitsPerPixel > 8) {
        return header.headersEnd;
    }
    const std::int64_t colours =
        header.coloursUsed != 0 ? header.coloursUsed : std::int64_t{1} << header.bitsPerPixel;
    return header.headersEnd + colours * (header.isCore ? 3 : 4);
}

void putAt(QByteArray& bytes, qsizetype offset, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFFU);
    }
}

// A file of the given headers and palette whose picture is `rows` high and whose rows follow
// the palette: the file size, the pixel data offset and the height changed, the height's sign
// kept.
QByteArray bandFile(QByteArray headers, const BmpHeader& header, std::int64_t rows,
                    const QByteArray& storedRows)
{
    putAt(headers, 2, static_cast<std::uint32_t>(headers.size() + storedRows.size()), 4);
    putAt(headers, 10, static_cast<std::uint32_t>(headers.size()), 4);
    if (header.isCore) {
        putAt(headers, 14 + 6, static_cast<std::uint32_t>(rows), 2);
    } else {
        putAt(headers, 14 + 8, static_cast<std::uint32_t>(header.height < 0 ? -rows : rows), 4);
    }
    return headers + storedRows;
}

} // namespace

bool IsReadInBands(const BmpHeader& header)
{
    return !header.isRunLength() &&
           (header.bitsPerPixel > 8 || header.coloursUsed <= MostPaletteColours) &&
           header.dataOffset >= paletteEnd(header);
}

std::optional<TIEBitmap> ReadBmpInBands(QIODevice& device, const BmpHeader& header)
{
    const std::int64_t headersBytes = paletteEnd(header);
    if (!device.seek(0)) {
        return std::nullopt;
    }
    const QByteArray headers = device.read(headersBytes);
    if (headers.size() != headersBytes) {
        return std::nullopt;
    }
    const std::int64_t rowBytes = header.rowBytes();
    const std::int64_t rows = header.rows();
    const std::int64_t bandRows = std::max<std::int64_t>(1, BmpBandBytes / rowBytes);
    TIEBitmap bitmap;
    for (std::int64_t top = 0; top < rows; top += bandRows) {
        const std::int64_t count = std::min(bandRows, rows - top);
        // Rows are stored from the bottom, unless the height is negative.
        const std::int64_t firstStored = header.height < 0 ? top : rows - top - count;
        if (!device.seek(header.dataOffset + firstStored * rowBytes)) {
            return std::nullopt;
        }
        const QByteArray storedRows = device.read(count * rowBytes);
        if (storedRows.size() != count * rowBytes) {
            return std::nullopt;
        }
        QByteArray file = bandFile(headers, header, count, storedRows);
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        QImage band;
        if (!reader.read(&band) || band.isNull() || HasIndexOutsidePalette(band)) {
            return std::nullopt;
        }
        const TIEBitmap converted = BitmapFromImage(band);
        if (top == 0) {
            bitmap = TIEBitmap(converted.BitmapWidth(), static_cast<int>(rows),
                               converted.PixelFormatOfBitmap());
        }
        if (converted.PixelFormatOfBitmap() != bitmap.PixelFormatOfBitmap() ||
            converted.BitmapWidth() != bitmap.BitmapWidth() || converted.BitmapHeight() != count) {
            return std::nullopt;
        }
        for (int y = 0; y < count; ++y) {
            std::memcpy(bitmap.RowPointer(static_cast<int>(top) + y), converted.RowPointer(y),
                        static_cast<std::size_t>(converted.RowLength()));
        }
    }
    return bitmap;
}
