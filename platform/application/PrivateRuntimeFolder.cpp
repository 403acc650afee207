#include "application/PrivateRuntimeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* RuntimeVariable = "XDG_RUNTIME_DIR";

} // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder()
{
    const char* set = std::getenv(RuntimeVariable);
    if (set != nullptr && *set != '\0') {
        return;
    }
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        return;
    }
    std::string name = (temporary / "orvane-runtime-XXXXXX").string();
    // mkdtemp makes a folder that did not exist, owned by this user and open to no one else.
    if (mkdtemp(name.data()) == nullptr) {
        return;
    }
    made_ = name;
    setenv(RuntimeVariable, made_.c_str(), 1);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder()
{
    if (made_.empty()) {
        return;
    }
    unsetenv(RuntimeVariable);
    std::error_code error;
    std::filesystem::remove_all(made_, error);
}
