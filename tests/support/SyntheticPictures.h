#pragma once

#include "BmpWriter.h"

#include <random>

namespace TestSupport {

// Every pixel a random colour, so no two pictures are alike.
BmpPicture Noise(std::mt19937& random, int width, int height);
// Every channel moved by the amount, held within 0..255: a lighter or darker copy.
BmpPicture Shifted(BmpPicture picture, int amount);

} // namespace TestSupport
