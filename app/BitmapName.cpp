#include "BitmapName.h"

#include "rtl/PathText.h"

bool IsBitmapName(const std::string& name)
{
    return AsciiLowerCase(ExtensionOfPath(name)) == ".bmp";
}
