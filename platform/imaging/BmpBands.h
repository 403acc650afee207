#pragma once

#include "IEBitmap.h"
#include "imaging/BmpHeader.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// How many bytes of stored rows a band holds, unless one row alone holds more.
constexpr std::int64_t BmpBandBytes = std::int64_t{64} << 10;

// As many stored rows of a picture of these headers as BmpBandBytes hold, at least one: the
// rows read from the file at a time, so that a picture's reading takes as many reads as its
// bytes ask for, however many rows it has.
std::int64_t BmpRowsInBand(const BmpHeader& header);

// Whether a BmpBandReader reads a file of these headers: one stored without run-length
// compression whose palette, if it has one, is of no more colours than Qt's decoder reads.
bool IsReadInBands(const BmpHeader& header);

// The most that reading one band of such a file holds: its headers and palette, its stored
// rows twice over, and its decoded and converted rows, at most eight pixels a stored byte, four
// bytes each. A band is at least one row, however wide.
std::int64_t BmpBandHeldBytes(const BmpHeader& header);

// The rows of such a BMP, whose rows are all in the file, as Qt decodes them: a run of rows is
// decoded by Qt as a BMP of its own, the file's headers and palette followed by those rows, so
// that the pixels are Qt's while only that run is held.
class BmpBandReader {
  public:
    // Reads the headers and the palette; nothing when the file does not hold them.
    static std::optional<BmpBandReader> Open(QIODevice& device, const BmpHeader& header);

    int Width() const { return static_cast<int>(header_.width); }
    int Height() const { return static_cast<int>(header_.rows()); }
    // As many rows as BmpBandBytes of stored rows hold, at least one.
    int BandRows() const;
    // Whether a stored pixel may name a colour that the palette does not hold: then only the
    // decoding of every row tells whether the picture reads.
    bool PaletteMayBeOverrun() const;

    // The rows [top, top + count), counted from the top, decoded. Nothing when they cannot be
    // read or decoded, or name a colour that the palette does not hold.
    std::optional<QImage> Read(int top, int count);
    // Reads the given rows (from the top, ascending, each once) in bands of consecutive rows,
    // and every row when rows is nothing, handing each band and its top row to take in order.
    // False as soon as a band cannot be read or take gives false.
    bool ReadBands(const std::vector<int>* rows,
                   const std::function<bool(const QImage& band, int top)>& take);

  private:
    BmpBandReader(QIODevice& device, const BmpHeader& header, QByteArray headers)
        : device_(&device), header_(header), headers_(std::move(headers))
    {
    }

    QIODevice* device_;
    BmpHeader header_;
    QByteArray headers_;
};

// The picture of such a BMP as BitmapFromImage makes it of Qt's decoding of the whole file,
// read a band at a time, so that only the bitmap and one band are held at once.
std::optional<TIEBitmap> ReadBmpInBands(BmpBandReader& reader);
