#pragma once

#include "WorkAhead.h"

#include "rtl/FileStamp.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The stamps of files a walk has collected, read on the background pool a batch at a time
// while the walk lists on, and handed to the store in the order they were asked for. A look-up
// of a file costs far more than the walk's own step for it, and one thread at a time leaves
// the other processors idle. Each file comes with its path as text: the walk's lists grow on
// meanwhile, so no other thread reads them.
class StampsReadAhead {
  public:
    using TStore = std::function<void(std::size_t file, const std::optional<FileStamp>& stamp)>;

    explicit StampsReadAhead(TStore store);

    void Read(std::size_t file, std::string path);
    // Every stamp asked for so far reaches the store, the window served while they are read.
    void Finish();

  private:
    using Reads = WorkAhead<std::optional<FileStamp>>;

    // Hands the batch under way to the store, then starts reading the one being filled.
    void StoreAndStartNext();

    TStore store_;
    std::vector<std::size_t> fillingFiles_;
    std::vector<std::string> fillingPaths_;
    std::vector<std::size_t> readingFiles_;
    std::unique_ptr<Reads> reading_;
};
