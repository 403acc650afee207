#pragma once

#include <filesystem>

#include <sys/types.h>

namespace TestSupport {

// A child process that idles with the given folder as its working folder for the life of this
// object, so that /proc holds a link to that folder.
class ProcessInFolder {
  public:
    explicit ProcessInFolder(const std::filesystem::path& folder);
    ~ProcessInFolder();
    ProcessInFolder(const ProcessInFolder&) = delete;
    ProcessInFolder& operator=(const ProcessInFolder&) = delete;

    // The process's folder in /proc.
    std::filesystem::path procFolder() const;

  private:
    pid_t pid_ = -1;
};

} // namespace TestSupport
