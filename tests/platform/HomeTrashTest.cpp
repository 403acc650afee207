#include "shell/HomeTrash.h"
#include "shell/GioTrash.h"

#include "Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using TestSupport::FileBytes;
using TestSupport::NamesIn;

std::filesystem::path Trash()
{
    return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Trash";
}

// The local time as an info file's DeletionDate spells it. The second is read from the
// coarse clock at the start and from the fine one at the end: the coarse clock lags the fine
// one by up to a tick, so any date a trash writes in between, by either clock, lies between
// the two even when the second turns meanwhile.
std::string LocalTimeText(std::time_t seconds)
{
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::string LocalNowByCoarseClock()
{
    return LocalTimeText(std::time(nullptr));
}

std::string LocalNowByFineClock()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return LocalTimeText(now.tv_sec);
}

// What a trash holds, by name in files/: the file's bytes and the Path line of its info file.
// Every file has its info file and the other way round, and each DeletionDate is a local time
// between from and to.
using TrashContents = std::map<std::string, std::pair<std::string, std::string>>;

TrashContents ReadTrash(const std::string& from, const std::string& to)
{
    TrashContents contents;
    std::set<std::string> infoNames;
    for (const std::string& name : NamesIn(Trash() / "files")) {
        infoNames.insert(name + ".trashinfo");
        const std::string info = FileBytes(Trash() / "info" / (name + ".trashinfo"));
        std::smatch parts;
        const std::regex layout("\\[Trash Info\\]\n(Path=[^\n]*)\nDeletionDate=([^\n]*)\n");
        if (!std::regex_match(info, parts, layout)) {
            ADD_FAILURE() << name << ": " << info;
            continue;
        }
        if (name != "x.2.bmp") {
            EXPECT_LE(from, parts[2].str()) << name;
            EXPECT_LE(parts[2].str(), to) << name;
        }
        contents[name] = {FileBytes(Trash() / "files" / name), parts[1]};
    }
    EXPECT_EQ(NamesIn(Trash() / "info"), infoNames);
    return contents;
}

class HomeTrashTest : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::remove_all(Trash()); }
    void TearDown() override { std::filesystem::remove_all(Trash()); }

    // A trash that already holds an x.2.bmp from an earlier delete.
    static void TrashOfAnEarlierDelete()
    {
        std::filesystem::remove_all(Trash());
        std::filesystem::create_directories(Trash() / "files");
        std::filesystem::create_directories(Trash() / "info");
        std::ofstream(Trash() / "files" / "x.2.bmp") << "earlier";
        std::ofstream(Trash() / "info" / "x.2.bmp.trashinfo")
            << "[Trash Info]\nPath=/earlier/x.bmp\nDeletionDate=2020-01-02T03:04:05\n";
    }
};

} // namespace

TEST_F(HomeTrashTest, GivesEveryFileTheNameAndInfoGioGivesIt)
{
    // Files of one name in many folders, names without a dot, with two dots, hidden ones, bytes
    // that are no UTF-8 and characters a URI escapes, one path with a "." step.
    const std::vector<std::string> names = {
        "a/x.bmp",           "b/x.bmp",           "c/x.bmp",   "d/x.bmp",       "e/noext",
        "f/noext",           "g/a.b.bmp",         "h/a.b.bmp", "i/.hidden.bmp", "j/.hidden.bmp",
        "k/caf\xe9 50%.bmp", "l/caf\xe9 50%.bmp", "n/./y.bmp"};
    TestSupport::SandboxTree files;
    const auto trashAll = [&](const std::function<bool(const std::string&)>& trashOne) {
        TrashOfAnEarlierDelete();
        for (const std::string& name : names) {
            files.add(name, name);
        }
        const std::string from = LocalNowByCoarseClock();
        for (const std::string& name : names) {
            EXPECT_TRUE(trashOne(files.path(name))) << name;
        }
        return ReadTrash(from, LocalNowByFineClock());
    };

    const TrashContents byGio =
        trashAll([](const std::string& path) { return !TrashWithGio(path).has_value(); });
    HomeTrash trash;
    const TrashContents ours =
        trashAll([&trash](const std::string& path) { return trash.Take(path); });

    EXPECT_EQ(ours, byGio);
    std::set<std::string> trashNames;
    for (const auto& [name, contents] : ours) {
        trashNames.insert(name);
    }
    EXPECT_EQ(trashNames, (std::set<std::string>{"x.bmp", "x.2.bmp", "x.3.bmp", "x.4.bmp",
                                                 "x.5.bmp", "noext", "noext.2", "a.b.bmp",
                                                 "a.2.b.bmp", ".hidden.bmp", ".2.hidden.bmp",
                                                 "caf\xe9 50%.bmp", "caf\xe9 50%.2.bmp", "y.bmp"}));
    EXPECT_EQ(ours.at("x.3.bmp").first, "b/x.bmp");
    using Contents = std::pair<std::string, std::string>;
    EXPECT_EQ(ours.at("caf\xe9 50%.2.bmp"),
              Contents("l/caf\xe9 50%.bmp", "Path=" + files.path("l/caf%E9%2050%25.bmp")));
    EXPECT_EQ(ours.at("y.bmp").second, "Path=" + files.path("n/y.bmp"));
    for (const std::string& name : names) {
        EXPECT_FALSE(std::filesystem::exists(files.path(name))) << name;
    }
}

TEST_F(HomeTrashTest, NeverTakesANameAnotherProgramTookMeanwhile)
{
    const TestSupport::SandboxTree files{"a/x.bmp", "b/x.bmp"};
    HomeTrash trash;
    ASSERT_TRUE(trash.Take(files.path("a/x.bmp")));
    std::ofstream(Trash() / "info" / "x.2.bmp.trashinfo") << "another program's";
    ASSERT_TRUE(trash.Take(files.path("b/x.bmp")));
    EXPECT_EQ(NamesIn(Trash() / "files"), (std::set<std::string>{"x.bmp", "x.3.bmp"}));
    EXPECT_EQ(FileBytes(Trash() / "info" / "x.2.bmp.trashinfo"), "another program's");
}

TEST_F(HomeTrashTest, NeverReplacesAFileTheTrashHoldsWithoutItsInfoFile)
{
    TestSupport::SandboxTree files;
    files.add("a/x.bmp", "a/x.bmp");
    std::filesystem::create_directories(Trash() / "files");
    std::filesystem::create_directories(Trash() / "info");
    std::ofstream(Trash() / "files" / "x.bmp") << "left without info";
    HomeTrash trash;
    ASSERT_TRUE(trash.Take(files.path("a/x.bmp")));
    EXPECT_EQ(FileBytes(Trash() / "files" / "x.bmp"), "left without info");
    EXPECT_EQ(FileBytes(Trash() / "files" / "x.2.bmp"), "a/x.bmp");
    EXPECT_EQ(NamesIn(Trash() / "info"), (std::set<std::string>{"x.2.bmp.trashinfo"}));
}

TEST_F(HomeTrashTest, LeavesAFileOfAnotherFileSystemAndAMissingOneWhereTheyAre)
{
    const TestSupport::SandboxTree files;
    HomeTrash trash;
    EXPECT_FALSE(trash.Take(files.path("missing.bmp")));
    if (const auto other = TestSupport::OtherFileSystemFolder()) {
        TestSupport::SandboxTree elsewhere{TestSupport::InFolder{*other}};
        elsewhere.add("x.bmp", "pixels");
        EXPECT_FALSE(trash.Take(elsewhere.path("x.bmp")));
        EXPECT_EQ(FileBytes(elsewhere.path("x.bmp")), "pixels");
    }
    EXPECT_TRUE(NamesIn(Trash() / "info").empty());
}
