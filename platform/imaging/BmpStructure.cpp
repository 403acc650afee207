#include "imaging/BmpStructure.h"

#include <algorithm>

std::int64_t BmpPaletteEnd(const BmpHeader& header)
{
    if (header.bitsPerPixel > 8) {
        return header.headersEnd;
    }
    const std::int64_t colours =
        header.coloursUsed != 0 ? header.coloursUsed : std::int64_t{1} << header.bitsPerPixel;
    return header.headersEnd + colours * (header.isCore ? 3 : 4);
}

std::int64_t BmpRowsStart(const BmpHeader& header)
{
    return std::max(header.dataOffset, BmpPaletteEnd(header));
}

bool BmpRowsArePresent(const BmpHeader& header, std::int64_t fileSize)
{
    const std::int64_t start = BmpRowsStart(header);
    if (start > fileSize) {
        return false;
    }
    // The rows, below 2^31 of them, are counted against the bytes by division, as their size
    // times the row size could pass 2^63.
    return header.rows() <= (fileSize - start) / header.rowBytes();
}
