#include "StampsReadAhead.h"

#include "Sandbox.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Stored {
    std::size_t file;
    std::optional<FileStamp> stamp;
    std::thread::id thread;
};

} // namespace

// Requests past several batches and around a batch's end, some for a file that is not there:
// each comes back once, in the order asked, with the stamp the file has, and on the asking
// thread, so the store may write the walk's own lists.
TEST(StampsReadAhead, HandsEveryStampToTheStoreInTheOrderAskedOnTheAskingThread)
{
    TestSupport::SandboxTree tree;
    std::vector<std::string> paths;
    for (int k = 0; k < 12; ++k) {
        paths.push_back(tree.add("f" + std::to_string(k) + ".bmp",
                                 std::string(static_cast<std::size_t>(k) * 7, 'x'))
                            .string());
    }
    paths.push_back(tree.path("missing.bmp"));

    constexpr std::size_t RequestCounts[] = {0, 1, 1023, 1024, 1025, 2049, 3100};
    for (const std::size_t requests : RequestCounts) {
        std::vector<Stored> stored;
        StampsReadAhead stamps([&](std::size_t file, const std::optional<FileStamp>& stamp) {
            stored.push_back({file, stamp, std::this_thread::get_id()});
        });
        for (std::size_t k = 0; k < requests; ++k) {
            // The walk asks for files in no particular order of their numbers.
            stamps.Read(requests - k, paths[k % paths.size()]);
        }
        stamps.Finish();

        ASSERT_EQ(stored.size(), requests);
        for (std::size_t k = 0; k < requests; ++k) {
            EXPECT_EQ(stored[k].file, requests - k) << requests << " " << k;
            EXPECT_EQ(stored[k].stamp, FileStampOf(paths[k % paths.size()]))
                << requests << " " << k;
            EXPECT_EQ(stored[k].thread, std::this_thread::get_id()) << requests << " " << k;
        }
    }
}
