#include "imaging/BmpStructure.h"

bool BmpRowsArePresent(const BmpHeader& header, std::int64_t fileSize)
{
    if (header.dataOffset > fileSize) {
        return false;
    }
    // The rows, below 2^31 of them, are counted against the bytes by division, as their size
    // times the row size could pass 2^63.
    return header.rows() <= (fileSize - header.dataOffset) / header.rowBytes();
}
