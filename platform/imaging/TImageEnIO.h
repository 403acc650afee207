#pragma once

#include "rtl/FileStamp.h"

#include <cstdint>
#include <optional>
#include <string>

class TImageEnView;

// The file side of an image view.
class TImageEnIO {
  public:
    explicit TImageEnIO(TImageEnView& view) : view_(view) {}

    // Loads a file (the path in the file system's own bytes) into the view, the format taken
    // from the content first and the extension second, and redisplays it. A file that cannot
    // be read leaves the view empty; the result says whether the file was read.
    bool LoadImageFile(const std::string& path);
    // True while the view shows what the last LoadImageFile made of this path and the file is
    // as it was then, so that loading it again would show the same.
    bool ShowsFileAsItStands(const std::string& path) const;

  private:
    struct LoadedFile {
        std::string path;
        std::optional<FileStamp> stamp;
        std::uint64_t redisplays = 0;
    };

    TImageEnView& view_;
    std::optional<LoadedFile> loaded_;
};
