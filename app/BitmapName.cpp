#include "BitmapName.h"

#include <string_view>

// The name's extension (from its last dot) is ".bmp" in any case of its letters. Asked for every
// entry of a walk, so it reads the name in place.
bool IsBitmapName(const std::string& name)
{
    constexpr std::string_view Extension = ".bmp";
    if (name.size() < Extension.size()) {
        return false;
    }
    const std::size_t start = name.size() - Extension.size();
    for (std::size_t i = 0; i < Extension.size(); ++i) {
        const char c = name[start + i];
        const char lowered = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lowered != Extension[i]) {
            return false;
        }
    }
    return true;
}
