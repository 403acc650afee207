#include "StampsReadAhead.h"

#include <utility>

namespace {

// A batch long enough that its start on the pool is cheap beside its reads, short enough that
// the window's thread reads it alone within a pump when the pool's threads cannot run.
constexpr std::size_t BatchFiles = 1024;
constexpr std::size_t RunFiles = 32;

} // namespace

StampsReadAhead::StampsReadAhead(TStore store) : store_(std::move(store)) {}

void StampsReadAhead::Read(std::size_t file, std::string path)
{
    fillingFiles_.push_back(file);
    fillingPaths_.push_back(std::move(path));
    if (fillingFiles_.size() == BatchFiles) {
        StoreAndStartNext();
    }
}

void StampsReadAhead::Finish()
{
    // The batch under way, then the one being filled.
    StoreAndStartNext();
    StoreAndStartNext();
}

void StampsReadAhead::StoreAndStartNext()
{
    for (std::size_t k = 0; k < readingFiles_.size(); ++k) {
        store_(readingFiles_[k], reading_->Take(k));
    }
    reading_.reset();
    readingFiles_ = std::exchange(fillingFiles_, {});
    if (readingFiles_.empty()) {
        return;
    }
    auto paths = std::make_shared<const std::vector<std::string>>(std::exchange(fillingPaths_, {}));
    reading_ = std::make_unique<Reads>(
        readingFiles_.size(), [paths](std::size_t k) { return FileStampOf((*paths)[k]); },
        RunFiles);
}
