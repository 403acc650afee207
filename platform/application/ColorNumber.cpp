/*
 * Unpacks a 0x00BBGGRR number into red, green and blue; 0x00FF0000 gives pure blue.
 */
#include "application/ColorNumber.h"

QColor ColorFromNumber(unsigned int number)
{
    return QColor(static_cast<int>(number & 0xFFU), static_cast<int>((number >> 8) & 0xFFU),
                  static_cast<int>((number >> 16) & 0xFFU));
}
