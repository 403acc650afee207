#pragma once

#include "rtl/TargetName.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Gives the names in turn, then gives up. Before a name is given, the hook (when set) runs
// with it, so a test can act at the moment the file is about to get that name.
inline NextTargetName NamesInTurn(std::vector<std::string> names,
                                  std::function<void(const std::string& name)> hook = {})
{
    return [names = std::move(names), hook = std::move(hook), next = std::size_t{0}]() mutable {
        if (next == names.size()) {
            return std::string();
        }
        const std::string& name = names[next++];
        if (hook) {
            hook(name);
        }
        return name;
    };
}

} // namespace TestSupport
