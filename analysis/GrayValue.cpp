/*
 * Gives a pixel's gray level from its channels weighted 21, 71 and 8, over 100.
 */
#include "GrayValue.h"

int GrayValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return (red * 21 + green * 71 + blue * 8) / 100;
}
