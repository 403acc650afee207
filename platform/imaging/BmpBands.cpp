/*
 * Reads a BMP that is not run-length a band of rows at a time. The stored rows of each band follow
 * a copy of the file's headers and palette, patched to the band's height and sizes, and Qt's BMP
 * reader decodes the result. ReadBands groups runs of consecutive wanted rows into bands of at
 * most BandRows. ReadBmpInBands copies each decoded band into one bitmap of the full height.
 */
#include "imaging/BmpBands.h"

#include "imaging/BmpStructure.h"
#include "imaging/PictureConversion.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int64_t MostPaletteColours = 256;

// Writes value little-endian, low byte first: 0x0102 with count 2 gives 02 01.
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
    // Offset 2 holds the file size; offset 10 holds the pixel data offset, which is the headers'
    // length because the rows follow at once.
    putAt(headers, 2, static_cast<std::uint32_t>(headers.size() + storedRows.size()), 4);
    putAt(headers, 10, static_cast<std::uint32_t>(headers.size()), 4);
    // A core header has a 2-byte height at offset 20, an info header a 4-byte height at 22.
    if (header.isCore) {
        putAt(headers, 14 + 6, static_cast<std::uint32_t>(rows), 2);
    } else {
        // A negative height keeps the top-down order of the stored rows.
        putAt(headers, 14 + 8, static_cast<std::uint32_t>(header.height < 0 ? -rows : rows), 4);
    }
    return headers + storedRows;
}

} // namespace

std::int64_t BmpRowsInBand(const BmpHeader& header)
{
    // At least one row, even when one row is larger than BmpBandBytes.
    return std::max(BmpBandBytes / header.rowBytes(), std::int64_t{1});
}

bool IsReadInBands(const BmpHeader& header)
{
    // Paletted files declaring more than 256 colours used are not read in bands.
    return !header.isRunLength() &&
           (header.bitsPerPixel > 8 || header.coloursUsed <= MostPaletteColours);
}

std::int64_t BmpBandHeldBytes(const BmpHeader& header)
{
    const std::int64_t stored = BmpRowsInBand(header) * header.rowBytes();
    return BmpPaletteEnd(header) + 2 * stored + 8 * 4 * stored;
}

std::optional<BmpBandReader> BmpBandReader::Open(QIODevice& device, const BmpHeader& header)
{
    const std::int64_t headersBytes = BmpPaletteEnd(header);
    if (!device.seek(0)) {
        return std::nullopt;
    }
    // Everything before the rows: the file header, the info header and the palette; a short read
    // fails.
    QByteArray headers = device.read(headersBytes);
    if (headers.size() != headersBytes) {
        return std::nullopt;
    }
    return BmpBandReader(device, header, std::move(headers));
}

int BmpBandReader::BandRows() const
{
    return static_cast<int>(BmpRowsInBand(header_));
}

bool BmpBandReader::PaletteMayBeOverrun() const
{
    // With fewer colours than the bits can index, a pixel may point past the palette. At 4 bits
    // with 10 colours, indices 10–15 do.
    return header_.bitsPerPixel <= 8 && header_.coloursUsed != 0 &&
           header_.coloursUsed < std::int64_t{1} << header_.bitsPerPixel;
}

std::optional<QImage> BmpBandReader::Read(int top, int count)
{
    const std::int64_t rowBytes = header_.rowBytes();
    // Rows are stored from the bottom, unless the height is negative.
    const std::int64_t firstStored = header_.height < 0 ? top : header_.rows() - top - count;
    if (!device_->seek(BmpRowsStart(header_) + firstStored * rowBytes)) {
        return std::nullopt;
    }
    const QByteArray storedRows = device_->read(count * rowBytes);
    if (storedRows.size() != count * rowBytes) {
        return std::nullopt;
    }
    QByteArray file = bandFile(headers_, header_, count, storedRows);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage band;
    // A band of the wrong size, or with an index past the palette, fails the read.
    if (!reader.read(&band) || band.isNull() || band.width() != Width() || band.height() != count ||
        HasIndexOutsidePalette(band)) {
        return std::nullopt;
    }
    return band;
}

bool BmpBandReader::ReadBands(const std::vector<int>* rows,
                              const std::function<bool(const QImage&, int)>& take)
{
    // Without a list, every row from 0 to Height-1 is read in order.
    const int height = rows ? static_cast<int>(rows->size()) : Height();
    const auto rowAt = [rows](int i) { return rows ? (*rows)[static_cast<std::size_t>(i)] : i; };
    for (int i = 0; i < height;) {
        const int top = rowAt(i);
        int count = 1;
        // Rows {3,4,5,9} with BandRows 2 become bands 3–4, 5 and 9.
        while (i + count < height && count < BandRows() && rowAt(i + count) == top + count) {
            ++count;
        }
        const std::optional<QImage> band = Read(top, count);
        // Stops at the first failed read or when take returns false.
        if (!band || !take(*band, top)) {
            return false;
        }
        i += count;
    }
    return true;
}

std::optional<TIEBitmap> ReadBmpInBands(BmpBandReader& reader)
{
    std::optional<TIEBitmap> bitmap;
    const bool read = reader.ReadBands(nullptr, [&](const QImage& band, int top) {
        const TIEBitmap converted = BitmapFromImage(band);
        if (!bitmap) {
            // The whole bitmap is made once, from the first band's width and pixel format.
            bitmap = TIEBitmap(converted.BitmapWidth(), reader.Height(),
                               converted.PixelFormatOfBitmap());
        }
        // A later band that converts to another pixel format fails the whole read.
        if (converted.PixelFormatOfBitmap() != bitmap->PixelFormatOfBitmap()) {
            return false;
        }
        for (int y = 0; y < converted.BitmapHeight(); ++y) {
            std::memcpy(bitmap->RowPointer(top + y), converted.RowPointer(y),
                        static_cast<std::size_t>(converted.RowLength()));
        }
        return true;
    });
    return read ? std::move(bitmap) : std::nullopt;
}
