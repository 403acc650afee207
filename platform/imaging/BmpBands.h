#pragma once

#include "IEBitmap.h"
#include "imaging/BmpHeader.h"

#include <QIODevice>

#include <cstdint>
#include <optional>

// How many bytes of stored rows a band of ReadBmpInBands reads.
constexpr std::int64_t BmpBandBytes = std::int64_t{64} << 10;
// The most a band holds beside the bitmap: its stored rows twice over, and its decoded and
// converted rows, at most eight pixels a stored byte, four bytes each.
constexpr std::int64_t BmpBandHeldBytes = 2 * BmpBandBytes + 8 * 4 * BmpBandBytes;

// Whether ReadBmpInBands reads a file of these headers: one stored without run-length
// compression whose rows start where Qt's decoder starts reading them, at the pixel data
// offset, which lies past the palette.
bool IsReadInBands(const BmpHeader& header);

// The picture of such a BMP, whose rows are all in the file, as BitmapFromImage makes it of
// Qt's decoding of the whole file, read a band of rows at a time: each band is decoded by Qt
// as a BMP of its own, the file's headers and palette followed by the band's rows, so that the
// pixels are Qt's while only the bitmap and one band are held at once. Nothing when Qt cannot
// decode a band or a band names a colour that the palette does not hold.
std::optional<TIEBitmap> ReadBmpInBands(QIODevice& device, const BmpHeader& header);
