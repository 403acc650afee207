#pragma once

#include "imaging/BmpHeader.h"

#include <cstdint>

// True when a file of the given size holds every row of a picture stored without run-length
// compression: its pixel data starts inside the file and runs no further than the file does.
// The pixel decoder is only trusted with files that pass, so a damaged or hostile file never
// makes it allocate for pixels the file does not contain.
bool BmpRowsArePresent(const BmpHeader& header, std::int64_t fileSize);
