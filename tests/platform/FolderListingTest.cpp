/*
 * Checks folder listing against sandbox trees. The tests cover the name order, the kind, size,
 * date and link flags of each entry, and empty results for folders that cannot be read. A walk's
 * variant asks a callback with the identity of the folder it reaches and lists only when the
 * callback agrees. During a walk it leaves /proc links unfollowed and drops links whose way passes
 * through them. EntryBehindLink resolves a chain of links to the folder that really holds a file.
 * namesOf and entryNamed pull names out of a listing in its order and find one entry by name.
 */
#include "rtl/FolderListing.h"

#include "ProcessInFolder.h"
#include "Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps the listing's order, so an order can be compared with a plain vector.
std::vector<std::string> namesOf(const std::vector<FolderEntry>& entries)
{
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

const FolderEntry& entryNamed(const std::vector<FolderEntry>& entries, const std::string& name)
{
    for (const FolderEntry& entry : entries) {
        if (entry.name == name) {
            return entry;
        }
    }
    // An uncaught exception fails the test in gtest; EXPECT_NO_THROW below relies on this to check
    // that a name is present.
    throw std::runtime_error("no entry " + name);
}

} // namespace

TEST(ListFolder, NameOrderFoldsAsciiLettersThenComparesBytes)
{
    // Names ending in a slash come back without it, as folders, as the checks below show.
    const TestSupport::SandboxTree tree{"b.bmp", "B.bmp", "a.bmp",   "_x",           "Z",
                                        "aB",    "ab",    ".hidden", "\xc3\x84.bmp", "sub/",
                                        "Sub2/", "\xff"};
    // Only ASCII letters fold. ".hidden" (0x2E) and "_x" (0x5F) come before 'a'. "a.bmp" precedes
    // "aB" since '.' < 'b'. "aB" and "ab" fold equal and then split by bytes, 'B' (0x42) before
    // 'b'. "Z" folds to 'z' but stays below the lead byte 0xC3 of "Ä", and 0xFF is last.
    EXPECT_EQ(namesOf(ListFolder(tree.root().string())),
              (std::vector<std::string>{".hidden", "_x", "a.bmp", "aB", "ab", "B.bmp", "b.bmp",
                                        "sub", "Sub2", "Z", "\xc3\x84.bmp", "\xff"}));
}

TEST(ListFolder, KindsSizesAndHiddenNames)
{
    // "x.bmp/" is a folder despite its extension, so the kind comes from the file system and not
    // from the name.
    TestSupport::SandboxTree tree{"sub/", ".secret/", ".dot.bmp", "x.bmp/"};
    tree.add("five.bmp", "12345");
    std::filesystem::create_symlink("five.bmp", tree.root() / "to-file");
    std::filesystem::create_directory_symlink("sub", tree.root() / "to-folder");
    std::filesystem::create_symlink("gone", tree.root() / "broken");
    const std::vector<FolderEntry> entries = ListFolder(tree.path(""));

    // Four named entries, five.bmp and three links make eight; "." and ".." are not listed, and
    // hidden names are.
    ASSERT_EQ(entries.size(), 8U);
    EXPECT_TRUE(entryNamed(entries, "sub").isFolder);
    EXPECT_TRUE(entryNamed(entries, "x.bmp").isFolder);
    EXPECT_FALSE(entryNamed(entries, "five.bmp").isFolder);
    EXPECT_EQ(entryNamed(entries, "five.bmp").size, 5);
    EXPECT_FALSE(entryNamed(entries, "five.bmp").isLink);

    const FolderEntry& toFile = entryNamed(entries, "to-file");
    EXPECT_TRUE(toFile.isLink);
    EXPECT_FALSE(toFile.isFolder);
    // The link is followed for kind and size, giving the target's 5 bytes, while isLink still
    // marks it.
    EXPECT_EQ(toFile.size, 5);
    const FolderEntry& toFolder = entryNamed(entries, "to-folder");
    EXPECT_TRUE(toFolder.isLink);
    EXPECT_TRUE(toFolder.isFolder);
    // A broken link is still listed: a link, but not a folder.
    const FolderEntry& broken = entryNamed(entries, "broken");
    EXPECT_TRUE(broken.isLink);
    EXPECT_FALSE(broken.isFolder);

    // A leading dot hides folders and files alike.
    EXPECT_TRUE(entryNamed(entries, ".secret").isHidden());
    EXPECT_TRUE(entryNamed(entries, ".dot.bmp").isHidden());
    EXPECT_FALSE(entryNamed(entries, "sub").isHidden());
}

TEST(ListFolder, SizesAndDatesTheFilesAskedForAndKnowsEveryKind)
{
    TestSupport::SandboxTree tree{"sub/"};
    TestSupport::SetLastWriteTime(tree.add("a.bmp", "123"), 1'700'000'000);
    TestSupport::SetLastWriteTime(tree.add("b.txt", "12345"), 1'600'000'000);
    std::filesystem::create_symlink("b.txt", tree.root() / "link.txt");
    std::filesystem::create_directory_symlink("sub", tree.root() / "to-folder");
    // Only a.bmp passes the name filter. Every entry is still listed: sub, a.bmp, b.txt, link.txt
    // and to-folder, which makes five.
    const std::vector<FolderEntry> entries =
        ListFolder(tree.path(""), [](const std::string& name) { return name == "a.bmp"; });

    ASSERT_EQ(entries.size(), 5U);
    EXPECT_EQ(entryNamed(entries, "a.bmp").size, 3);
    EXPECT_EQ(entryNamed(entries, "a.bmp").lastWrite, 1'700'000'000);
    EXPECT_FALSE(entryNamed(entries, "b.txt").isFolder);
    // A plain file the filter refuses gets no date.
    EXPECT_EQ(entryNamed(entries, "b.txt").lastWrite, std::nullopt);
    EXPECT_EQ(entryNamed(entries, "link.txt").size, 5);
    // link.txt is refused by the filter, yet it carries its target's size and date.
    EXPECT_EQ(entryNamed(entries, "link.txt").lastWrite, 1'600'000'000);
    EXPECT_EQ(entryNamed(entries, "sub").lastWrite, std::nullopt);
    EXPECT_TRUE(entryNamed(entries, "link.txt").isLink);
    EXPECT_TRUE(entryNamed(entries, "to-folder").isFolder);
    EXPECT_TRUE(entryNamed(entries, "sub").isFolder);
}

TEST(ListFolder, SizeBeyondFourGibibytesIsWhole)
{
    const TestSupport::SandboxTree tree;
    const std::filesystem::path big = tree.root() / "big.bmp";
    const int descriptor = ::open(big.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(descriptor, 0);
    // 3 GiB plus 4 GiB is 7516192768 bytes, above 2^32, so a size cut to 32 bits would show here.
    const off_t size = (off_t{3} << 30) + (off_t{1} << 32);
    ASSERT_EQ(::ftruncate(descriptor, size), 0); // sparse: takes no room on disk
    ::close(descriptor);
    // The big file is the only entry, so it is at index 0.
    EXPECT_EQ(ListFolder(tree.path("")).at(0).size, static_cast<std::int64_t>(size));
}

TEST(ListFolder, NonUtf8NameKeepsItsBytes)
{
    TestSupport::SandboxTree tree;
    // 0xE9 on its own is not valid UTF-8. The name must come back with the same bytes and still
    // reach the file on disk.
    tree.add("caf\xe9.bmp", "x");
    const std::vector<FolderEntry> entries = ListFolder(tree.path(""));
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].name, "caf\xe9.bmp");
    EXPECT_TRUE(std::filesystem::exists(tree.root() / entries[0].name));
}

TEST(ListFolder, FolderThatCannotBeListedGivesNothing)
{
    TestSupport::SandboxTree tree{"file", "locked/inner.bmp", "empty/"};
    std::filesystem::permissions(tree.root() / "locked", std::filesystem::perms::none);
    const TestSupport::OrdinaryUserAccess ordinaryUser(tree.root());

    // A missing path, a plain file, a folder with no permissions, an empty folder and a name
    // longer than a file system allows all give an empty list rather than an error.
    EXPECT_TRUE(ListFolder(tree.path("missing")).empty());
    EXPECT_TRUE(ListFolder(tree.path("file")).empty());
    EXPECT_TRUE(ListFolder(tree.path("locked")).empty());
    EXPECT_TRUE(ListFolder(tree.path("empty")).empty());
    EXPECT_TRUE(ListFolder(tree.path(std::string(5000, 'a'))).empty());
    // The root itself still lists file, locked and empty.
    EXPECT_EQ(ListFolder(tree.path("")).size(), 3U);
}

TEST(ListFolderOnce, AsksWithTheFolderReachedThroughLinksAndListsOnlyWhenTold)
{
    TestSupport::SandboxTree tree{"sub/a.bmp"};
    std::filesystem::create_directory_symlink("sub", tree.root() / "to-sub");
    std::vector<FileIdentity> asked;
    // Records every identity it is asked about and agrees only the first time, so a folder reached
    // by two paths is listed once.
    const auto enterOnce = [&asked](const FileIdentity& folder) {
        const bool first = std::find(asked.begin(), asked.end(), folder) == asked.end();
        asked.push_back(folder);
        return first;
    };

    EXPECT_EQ(namesOf(ListFolderOnce(tree.path("sub"), {}, enterOnce)),
              std::vector<std::string>{"a.bmp"});
    // to-sub leads to sub, and the identity asked about is that of sub. The callback refuses it,
    // and nothing is listed.
    EXPECT_TRUE(ListFolderOnce(tree.path("to-sub"), {}, enterOnce).empty());
    // The root is a third, different identity; listing it does not ask about the folders inside
    // it.
    EXPECT_EQ(namesOf(ListFolderOnce(tree.path(""), {}, enterOnce)),
              (std::vector<std::string>{"sub", "to-sub"}));
    ASSERT_EQ(asked.size(), 3U);
    EXPECT_EQ(asked[0], asked[1]);
    EXPECT_NE(asked[0], asked[2]);
    // A folder that does not exist is never put to the callback: the count stays at three.
    EXPECT_TRUE(ListFolderOnce(tree.path("missing"), {}, enterOnce).empty());
    EXPECT_EQ(asked.size(), 3U);
}

TEST(ListFolderOnce, LeavesTheLinksOfAProcFileSystemUnfollowedAndFollowsALinkIntoIt)
{
    TestSupport::SandboxTree tree{"work/"};
    std::filesystem::create_directory_symlink("/proc", tree.root() / "proc");
    const TestSupport::ProcessInFolder process(tree.root() / "work");
    // The process's pid is the last step of its /proc folder.
    const std::string pid = process.procFolder().filename();
    const auto everyFolder = [](const FileIdentity&) { return true; };

    // Folder and link name pairs inside /proc: self, the process's cwd and root, a thread's cwd,
    // and a cwd reached through the sandbox link to /proc.
    const std::pair<std::string, std::string> procLinks[] = {
        {"/proc", "self"},
        {process.procFolder(), "cwd"},
        {process.procFolder(), "root"},
        {process.procFolder() / "task" / pid, "cwd"},
        {tree.path("proc/" + pid), "cwd"},
    };
    for (const auto& [folder, name] : procLinks) {
        // During a walk these links are listed as links and not as folders, so a walk never
        // descends through them.
        const FolderEntry walked = entryNamed(ListFolderOnce(folder, {}, everyFolder), name);
        EXPECT_TRUE(walked.isLink) << folder << '/' << name;
        EXPECT_FALSE(walked.isFolder) << folder << '/' << name;
        // Outside a walk the link leads where it leads.
        EXPECT_TRUE(entryNamed(ListFolder(folder), name).isFolder) << folder << '/' << name;
    }
    // The sandbox's own link to /proc lies outside it and is followed as a folder.
    EXPECT_TRUE(entryNamed(ListFolderOnce(tree.path(""), {}, everyFolder), "proc").isFolder);
}

// Links that stand outside /proc but lead through its links to a process's working folder,
// root or open files are left out of a walk's listing; other links, broken ones and cycles
// included, stay.
TEST(ListFolderOnce, LeavesOutALinkWhoseWayPassesThroughAProcessLink)
{
    TestSupport::SandboxTree tree{"work/"};
    tree.add("work/a.bmp", "123");
    const TestSupport::ProcessInFolder process(tree.root() / "work");
    // Targets reaching the process's working folder directly, a file inside it, the sandbox by way
    // of the process's root, this process's own cwd, and the process's executable. The last target
    // is relative and goes to a link made below.
    const std::filesystem::path links[] = {
        process.procFolder() / "cwd",
        process.procFolder() / "cwd" / "a.bmp",
        process.procFolder() / "root" / tree.root().relative_path(),
        "/proc/self/cwd",
        process.procFolder() / "exe",
        "through-cwd", // the first link above, by way of another
    };
    std::vector<std::string> names;
    for (const std::filesystem::path& target : links) {
        // The links are named link0 to link5 in the order of their targets.
        names.push_back("link" + std::to_string(names.size()));
        std::filesystem::create_symlink(target, tree.root() / names.back());
    }
    // through-cwd leads to the process's cwd one step removed, so link5 is two links away from
    // /proc.
    std::filesystem::create_symlink(links[0], tree.root() / "through-cwd");
    std::filesystem::create_symlink("work/a.bmp", tree.root() / "plain");
    std::filesystem::create_symlink("gone", tree.root() / "broken");
    // A link that names itself can never be resolved.
    std::filesystem::create_symlink("cycle", tree.root() / "cycle");
    std::filesystem::create_symlink("/proc", tree.root() / "proc");
    const auto everyFolder = [](const FileIdentity&) { return true; };

    const std::vector<FolderEntry> walked = ListFolderOnce(tree.path(""), {}, everyFolder);
    // All six linkN entries and through-cwd are dropped from the walk. The broken link, the cycle,
    // the plain link, the link to /proc and the real folder stay, in name order.
    EXPECT_EQ(namesOf(walked),
              (std::vector<std::string>{"broken", "cycle", "plain", "proc", "work"}));
    EXPECT_EQ(entryNamed(walked, "plain").size, 3);
    EXPECT_TRUE(entryNamed(walked, "proc").isFolder);
    // The cycle cannot be resolved, so it counts as no folder.
    EXPECT_FALSE(entryNamed(walked, "cycle").isFolder);
    // The listing of the dialogs follows every link.
    for (const std::string& name : names) {
        // ListFolder keeps every one of the dropped links.
        EXPECT_NO_THROW(entryNamed(ListFolder(tree.path("")), name)) << name;
    }
}

TEST(EntryBehindLink, GivesTheFolderThatHoldsTheFileAndItsNameThere)
{
    TestSupport::SandboxTree tree{"real/z.bmp", "other/"};
    std::filesystem::create_directory_symlink("real", tree.root() / "alink");
    // zlink.bmp passes through the folder link alink, and chain.bmp is a link to zlink.bmp, one
    // step more.
    std::filesystem::create_symlink("../alink/z.bmp", tree.root() / "other/zlink.bmp");
    std::filesystem::create_symlink("zlink.bmp", tree.root() / "other/chain.bmp");
    std::filesystem::create_symlink("gone", tree.root() / "broken");
    // A FileIdentity is built from the device and inode numbers that stat reports.
    struct stat real {};
    ASSERT_EQ(::stat(tree.path("real").c_str(), &real), 0);
    const FileIdentity realFolder{static_cast<std::uint64_t>(real.st_dev),
                                  static_cast<std::uint64_t>(real.st_ino)};

    // Whether the link sits on the file or on a folder in its path, each resolves to the real
    // folder and the name z.bmp.
    for (const char* link : {"other/zlink.bmp", "other/chain.bmp", "alink/z.bmp"}) {
        const std::optional<EntryPlace> behind = EntryBehindLink(tree.path(link));
        ASSERT_TRUE(behind) << link;
        EXPECT_EQ(behind->folder, realFolder) << link;
        EXPECT_EQ(behind->name, "z.bmp") << link;
    }
    // A broken link resolves to nothing.
    EXPECT_FALSE(EntryBehindLink(tree.path("broken")));
}

namespace {

// The name order written the straightforward way: the names with A to Z lowered compared
// first, then the names themselves, byte by byte.
std::vector<std::string> InNameOrder(std::vector<std::string> names)
{
    const auto folded = [](std::string name) {
        for (char& c : name) {
            // Only A to Z are lowered; other bytes, including the UTF-8 lead byte 0xC3, stay as
            // they are.
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return name;
    };
    std::sort(names.begin(), names.end(), [&folded](const std::string& a, const std::string& b) {
        // Folded names compare first, and names that differ by case only fall back to raw bytes,
        // so "aB" sorts before "ab".
        return std::pair(folded(a), a) < std::pair(folded(b), b);
    });
    return names;
}

} // namespace

// Thousands of names in no order, with pairs that differ by case only, so that every run and
// every merge of the stepwise sort has work.
TEST(ListFolderOnce, ListsAFolderOfThousandsInNameOrderAndCallsBackWhileListing)
{
    const TestSupport::SandboxTree tree;
    const std::string letters = "aAbBzZ_~.\xc3";
    std::vector<std::string> names;
    // The generator has a fixed seed, so every run makes the same names.
    std::uint32_t random = 12345;
    for (int i = 0; i < 3001; ++i) {
        std::string name;
        // Prefixes are zero to three characters long, taken in turn from i % 4.
        for (int length = i % 4; length > 0; --length) {
            random = random * 1103515245U + 12345U;
            name += letters[(random >> 16) % letters.size()];
        }
        // The digits end every prefix, so the names are all different.
        name += std::to_string(i * 7919 % 3001);
        names.push_back(name);
        std::ofstream(tree.root() / name).put('x');
    }
    int calls = 0;
    // The fourth argument is called while the listing is in progress; more than one call shows it
    // is called repeatedly, not once at the end.
    const std::vector<FolderEntry> entries =
        ListFolderOnce(tree.path(""), {}, {}, [&calls] { ++calls; });

    EXPECT_EQ(namesOf(entries), InNameOrder(names));
    // ListFolder gives the same order as the walk's listing.
    EXPECT_EQ(namesOf(ListFolder(tree.path(""))), InNameOrder(names));
    EXPECT_GT(calls, 1);
}
