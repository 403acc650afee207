#pragma once

#include "imaging/BmpHeader.h"

#include <cstdint>

// Where a decoder of a file of these headers has read its headers, its bit-field masks and the
// palette that an indexed picture's colour count implies (as many colours as its bits can name
// when the count is 0), of three bytes a colour after a core header and of four after the
// others.
std::int64_t BmpPaletteEnd(const BmpHeader& header);

// Where the rows of a picture stored without run-length compression start: at the pixel data
// offset, or at the palette's end when the offset lies inside the palette, since the decoder
// reads the whole palette first and never goes back.
std::int64_t BmpRowsStart(const BmpHeader& header);

// True when a file of the given size holds every row of a picture stored without run-length
// compression where the decoder reads them, from BmpRowsStart on. The pixel decoder is only
// trusted with files that pass, so a damaged or hostile file never makes it allocate for
// pixels the file does not contain, nor leaves rows it could not read as they were in memory.
bool BmpRowsArePresent(const BmpHeader& header, std::int64_t fileSize);
