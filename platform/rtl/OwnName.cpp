#include "rtl/OwnName.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// This boot of this machine (the kernel's random boot identity, without its dashes) and the
// process-number namespace, as "BOOT-NAMESPACE"; empty when /proc cannot tell them. A namespace's
// number is given again only once it has ended, with every process in it.
std::string ReadPlace()
{
    std::ifstream bootFile("/proc/sys/kernel/random/boot_id");
    std::string boot;
    std::getline(bootFile, boot);
    boot.erase(std::remove(boot.begin(), boot.end(), '-'), boot.end());
    struct stat pidNamespace {};
    if (boot.empty() || ::stat("/proc/self/ns/pid", &pidNamespace) != 0) {
        return {};
    }
    return boot + "-" + std::to_string(pidNamespace.st_ino);
}

const std::string& Place()
{
    static const std::string place = ReadPlace();
    return place;
}

// The prefix and the place, ready for the process number.
std::string Stem(std::string_view prefix)
{
    std::string stem(prefix);
    if (!Place().empty()) {
        stem += Place() + "-";
    }
    return stem;
}

bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string NextOwnName(std::string_view prefix)
{
    static std::atomic<unsigned> serial{0};
    return Stem(prefix) + std::to_string(::getpid()) + "-" + std::to_string(serial++);
}

pid_t MakerHere(std::string_view name, std::string_view prefix)
{
    if (Place().empty()) {
        return 0;
    }
    const std::string stem = Stem(prefix);
    if (name.substr(0, stem.size()) != stem) {
        return 0;
    }
    name.remove_prefix(stem.size());
    const std::size_t dash = name.find('-');
    // Process numbers have at most 9 digits, so the number fits whatever its digits.
    if (dash == std::string_view::npos || dash > 9 || !AllDigits(name.substr(0, dash)) ||
        !AllDigits(name.substr(dash + 1))) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}
