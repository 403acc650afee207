#include "imaging/PictureLoadBesideWindow.h"

#include "application/BackgroundWork.h"
#include "imaging/PictureLoading.h"

#include <QObject>

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <utility>

// What the loading thread shares with the window's thread; it outlives whichever lets go last.
struct PictureLoadBesideWindow::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    // Null once the load has been let go of: nothing is handed over then.
    QObject* receiver = nullptr;
    bool made = false;
    std::optional<ShownPicture> picture;
    // Touched on the window's thread only.
    std::function<void()> arrived;
    // Requested once the load has been let go of, so that a read under way ends at once.
    std::stop_source stop;
};

void PictureLoadBesideWindow::Load(const std::shared_ptr<Shared>& shared, const std::string& path)
{
    {
        const std::lock_guard lock(shared->mutex);
        if (shared->receiver == nullptr) {
            return;
        }
    }
    // Freed here, after the lock, when nobody wants it any more.
    std::optional<ShownPicture> loaded;
    const WorkStopScope stopWhenLetGo(shared->stop.get_token());
    if (std::optional<TIEBitmap> picture = LoadPictureFile(path)) {
        QImage shown = ShownCopyOf(*picture);
        loaded = ShownPicture{std::move(*picture), std::move(shown)};
    }
    const std::lock_guard lock(shared->mutex);
    if (shared->receiver == nullptr) {
        return;
    }
    shared->picture = std::move(loaded);
    shared->made = true;
    shared->changed.notify_all();
    // Posted while the lock keeps the receiver from being let go of; an event left for a
    // receiver that is destroyed goes with it.
    QMetaObject::invokeMethod(
        shared->receiver,
        [shared] {
            // A copy: the call may let go of the load, and with it of the original.
            if (const std::function<void()> arrived = shared->arrived) {
                arrived();
            }
        },
        Qt::QueuedConnection);
}

PictureLoadBesideWindow::PictureLoadBesideWindow(const std::string& path, QObject& receiver,
                                                 std::function<void()> arrived)
    : shared_(std::make_shared<Shared>())
{
    shared_->receiver = &receiver;
    shared_->arrived = std::move(arrived);
    StartWorkBesideWindow([shared = shared_, path] { Load(shared, path); });
}

PictureLoadBesideWindow::~PictureLoadBesideWindow()
{
    // A load under way ends at its next read or while it waits for its turn in the budget.
    shared_->stop.request_stop();
    std::optional<ShownPicture> unwanted;
    const std::lock_guard lock(shared_->mutex);
    shared_->receiver = nullptr;
    shared_->arrived = nullptr;
    unwanted = std::move(shared_->picture);
}

std::optional<ShownPicture> PictureLoadBesideWindow::Take()
{
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait(lock, [this] { return shared_->made; });
    return std::exchange(shared_->picture, std::nullopt);
}
