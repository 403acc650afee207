#pragma once

#include "imaging/ShownPicture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

// One picture file loaded as LoadPictureFile loads it, with the copy that a view draws of it,
// on a thread beside the window's, so that the window goes on being served meanwhile. Once the
// picture is made, arrived is called on the window's thread from its event loop, through an event
// for receiver, an object of that thread that outlives this load. A load let go of first calls
// nothing: a file whose reading had not begun is not read at all, one being read stops at its
// next read or wait in the picture loading budget, and a picture made all the same is freed.
class PictureLoadBesideWindow {
  public:
    PictureLoadBesideWindow(const std::string& path, QObject& receiver,
                            std::function<void()> arrived);
    ~PictureLoadBesideWindow();
    PictureLoadBesideWindow(const PictureLoadBesideWindow&) = delete;
    PictureLoadBesideWindow& operator=(const PictureLoadBesideWindow&) = delete;

    // The picture, handed over once; waits for it while it is being made. Nothing for a file
    // that cannot be read.
    std::optional<ShownPicture> Take();

  private:
    struct Shared;
    // The loading thread's work.
    static void Load(const std::shared_ptr<Shared>& shared, const std::string& path);

    std::shared_ptr<Shared> shared_;
};
