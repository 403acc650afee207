#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What tells one state of a file from another without reading it: which file it is, its size,
// and the moments of its last write and last change of any kind, to the nanosecond.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t lastWriteNs = 0;
    std::int64_t lastChangeNs = 0;

    bool operator==(const FileStamp&) const = default;
    // The last write in whole seconds since 1970, as the file system's own seconds count it.
    std::int64_t LastWriteSeconds() const;
};

// The stamp of the file (through a link, of its target); nothing when it cannot be examined.
std::optional<FileStamp> FileStampOf(const std::string& path);
