/*
 * Tries candidate names in turn until one is not already taken.
 */
#include "rtl/TargetName.h"

Placing PlaceUnderFreeName(const NextTargetName& nextName,
                           const std::function<Placing(const std::string& name)>& place)
{
    for (std::string name = nextName(); !name.empty(); name = nextName()) {
        const Placing placing = place(name);
        if (placing != Placing::NameTaken) {
            return placing;
        }
    }
    // Running out of names, shown by an empty one, counts as Failed.
    return Placing::Failed;
}
