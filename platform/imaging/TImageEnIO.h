#pragma once

#include "rtl/FileStamp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class PictureLoadBesideWindow;
class TImageEnView;

// The file side of an image view.
class TImageEnIO {
  public:
    explicit TImageEnIO(TImageEnView& view);
    ~TImageEnIO();
    TImageEnIO(const TImageEnIO&) = delete;
    TImageEnIO& operator=(const TImageEnIO&) = delete;

    // Loads a file (the path in the file system's own bytes) into the view, the format taken
    // from the content first and the extension second, and redisplays it. A file that cannot
    // be read leaves the view empty; the result says whether the file was read.
    bool LoadImageFile(const std::string& path);
    // The same load, read and decoded on a thread beside the window's: the call returns at
    // once, the view lets go of its picture at once (still showing it until the next
    // redisplay), and the loaded picture is shown from the window's event loop once it has
    // come, unless the view has been changed or redisplayed otherwise meanwhile. A file that
    // changed while it was read is read again.
    void LoadImageFileBesideWindow(const std::string& path);
    // A load beside the window is under way: asked for, not shown yet, not let go of.
    bool Loading() const { return pending_ != nullptr; }
    // Shows what the load under way reads, waiting for it if need be.
    void FinishLoading();
    // Lets go of the load under way, which then shows nothing: the view calls it whenever its
    // picture is reset or redisplayed.
    void DropLoading();
    // True while the view shows, or is loading, what loading this path now would show: the
    // same file, as it is now.
    bool ShowsFileAsItStands(const std::string& path) const;

  private:
    struct LoadedFile {
        std::string path;
        std::optional<FileStamp> stamp;
        std::uint64_t redisplays = 0;
    };
    struct PendingLoad;

    // The view shows what a load of the path stamped so made of it.
    void Remember(const std::string& path, const std::optional<FileStamp>& stamp);
    // The picture of the load under way, shown, or read again when its file has changed since
    // the load was asked for and readAgainIfChanged.
    void ShowPendingLoad(bool readAgainIfChanged);

    TImageEnView& view_;
    std::optional<LoadedFile> loaded_;
    std::unique_ptr<PendingLoad> pending_;
};
