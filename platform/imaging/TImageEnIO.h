#pragma once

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

  private:
    TImageEnView& view_;
};
