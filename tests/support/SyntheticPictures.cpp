/*
 * Makes test pictures as BmpPicture values. Noise fills a Filled picture with a random byte in
 * each of the three low bytes of every pixel, drawn from the caller's generator, so a fixed seed
 * repeats the picture. Shifted adds the amount to each of those bytes.
 */
#include "SyntheticPictures.h"

#include <algorithm>
#include <cstdint>

namespace TestSupport {

BmpPicture Noise(std::mt19937& random, int width, int height)
{
    BmpPicture picture = Filled(width, height, 0);
    std::uniform_int_distribution<std::uint32_t> channel(0, 255);
    for (std::uint32_t& pixel : picture.pixels) {
        pixel = channel(random) << 16 | channel(random) << 8 | channel(random);
    }
    return picture;
}

BmpPicture Shifted(BmpPicture picture, int amount)
{
    for (std::uint32_t& pixel : picture.pixels) {
        std::uint32_t shifted = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            // Channel 250 plus 10 gives 260, which is clamped to 255. The top byte is never
            // copied, so it ends as zero.
            const int value = static_cast<int>((pixel >> shift) & 0xFFU) + amount;
            shifted |= static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << shift;
        }
        pixel = shifted;
    }
    return picture;
}

} // namespace TestSupport
