/*
 * Checks that PathList gives back exactly the strings it was given. Strings may be added whole
 * with push_back or as a folder and a name with Append, and are read back through indexing, at,
 * NameOf and iteration. The path set mixes edge cases with enough entries to span several blocks
 * of names. A second test checks that clear empties the list and leaves it able to take new paths.
 */
#include "PathList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Copies the list through begin and end, so each comparison also exercises the iterators.
std::vector<std::string> Stored(const PathList& list)
{
    return {list.begin(), list.end()};
}

} // namespace

TEST(PathList, GivesBackEveryPathAsPushedAcrossFoldersAndNameBlocks)
{
    std::vector<std::string> paths = {
        "/a/b/one.bmp",
        "/a/b/two.bmp",
        "/a/b/c/three.bmp",
        // The folder again after a subfolder, then a folder that only shares a prefix.
        "/a/b/four.bmp",
        "/a/bb/four.bmp",
        "/root.bmp",
        "no-folder.bmp",
        "",
        "/a/empty-name/",
        std::string("/\xff\xfe/\x80name.bmp"),
        // Longer than a block of names, between two short ones.
        "/a/b/" + std::string(70'000, 'n') + ".bmp",
        "/a/b/after-long.bmp",
    };
    // Names enough to fill several blocks.
    for (int k = 0; k < 5000; ++k) {
        paths.push_back("/many/folder" + std::to_string(k / 700) + "/a-rather-long-file-name-" +
                        std::to_string(k) + ".bmp");
    }
    PathList list;
    PathList appended;
    for (const std::string& path : paths) {
        list.push_back(path);
        // For a path without '/', rfind gives npos and adding 1 wraps to 0. The folder part is
        // then empty and the whole path is the name; for "" both parts are empty.
        const std::size_t nameStart = path.rfind('/') + 1;
        appended.Append(std::string_view(path).substr(0, nameStart),
                        std::string_view(path).substr(nameStart));
    }
    ASSERT_EQ(list.size(), paths.size());
    for (std::size_t k = 0; k < paths.size(); ++k) {
        ASSERT_EQ(list[k], paths[k]) << k;
        ASSERT_EQ(list.at(k), paths[k]) << k;
        ASSERT_EQ(list.NameOf(k), paths[k].substr(paths[k].rfind('/') + 1)) << k;
    }
    EXPECT_EQ(Stored(list), paths);
    EXPECT_EQ(Stored(appended), paths);
    // at past the last index must throw std::out_of_range; operator[] is only used within range.
    EXPECT_THROW(list.at(paths.size()), std::out_of_range);
}

TEST(PathList, IsEmptyAfterClearAndTakesNewPaths)
{
    PathList list;
    EXPECT_TRUE(list.empty());
    list.push_back("/x/one.bmp");
    list.push_back("/x/two.bmp");
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    list.push_back("/x/three.bmp");
    EXPECT_EQ(Stored(list), std::vector<std::string>{"/x/three.bmp"});
}
