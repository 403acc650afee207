#include "rtl/FileCopy.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor it holds when it goes out of scope, unless handed on.
class Descriptor {
  public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }
    // Closes now and says whether the close succeeded.
    bool close()
    {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

  private:
    int descriptor_;
};

bool writeAll(int target, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(target, bytes, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool copyBytes(int source, int target)
{
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t read = ::read(source, buffer.data(), buffer.size());
        if (read == 0) {
            return true;
        }
        if (read < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (!writeAll(target, buffer.data(), static_cast<std::size_t>(read))) {
            return false;
        }
    }
}

// Everything after the target was created: the bytes, the permissions, the time, the close.
bool fillTarget(int source, const struct stat& status, Descriptor& target)
{
    const std::array<timespec, 2> times{status.st_atim, status.st_mtim};
    const bool filled = copyBytes(source, target.get()) &&
                        ::fchmod(target.get(), status.st_mode & 0777) == 0 &&
                        ::futimens(target.get(), times.data()) == 0;
    return target.close() && filled;
}

} // namespace

bool CopyFileExclusive(const std::string& source, const std::string& target)
{
    // Not blocking on open, so that a named pipe bearing the source name cannot hang us.
    const Descriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!input.valid() || ::fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    Descriptor output(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!output.valid()) {
        return false;
    }
    if (!fillTarget(input.get(), status, output)) {
        ::unlink(target.c_str());
        return false;
    }
    return true;
}
