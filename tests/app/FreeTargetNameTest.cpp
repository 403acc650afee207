#include "FreeTargetName.h"

#include "Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct CandidateCase {
    std::string name;
    int n;
    std::string candidate;
};

} // namespace

TEST(CandidateName, NumbersTheBaseAndKeepsExtensionAndCase)
{
    const CandidateCase cases[] = {
        {"x.bmp", 0, "x.bmp"},
        {"x.bmp", 1, "x_1.bmp"},
        {"x.bmp", 12, "x_12.bmp"},
        // Only the last extension stays behind the number.
        {"a.b.bmp", 1, "a.b_1.bmp"},
        {"X.BMP", 1, "X_1.BMP"},
        {"noextension", 2, "noextension_2"},
        // A name that is all extension gets an empty base.
        {".bmp", 1, "_1.bmp"},
        {"caf\xe9.bmp", 3, "caf\xe9_3.bmp"},
    };
    for (const CandidateCase& c : cases) {
        EXPECT_EQ(CandidateName(c.name, c.n), c.candidate) << c.name << " " << c.n;
    }
}

TEST(FreeTargetNames, TakesTheFirstNameNoEntryBears)
{
    TestSupport::SandboxTree tree{"source/x.bmp", "source/y.bmp",   "source/z.bmp",  "source/w.bmp",
                                  "target/x.bmp", "target/x_1.bmp", "target/y.bmp/", "elsewhere/"};
    fs::create_symlink(tree.root() / "elsewhere", tree.root() / "target/z.bmp");
    fs::create_symlink(tree.root() / "nowhere.bmp", tree.root() / "target/w.bmp");
    const std::string folder = tree.path("target/");
    const auto first = [&folder, &tree](const std::string& source) {
        return FreeTargetNames(folder, tree.path("source/" + source))();
    };

    EXPECT_EQ(first("x.bmp"), "x_2.bmp");
    // A folder, a link to a folder and a broken link all hold the name.
    EXPECT_EQ(first("y.bmp"), "y_1.bmp");
    EXPECT_EQ(first("z.bmp"), "z_1.bmp");
    EXPECT_EQ(first("w.bmp"), "w_1.bmp");
    EXPECT_EQ(first("v.bmp"), "v.bmp");
}

TEST(FreeTargetNames, EachCallGivesAFreeNameAfterTheOneGivenLast)
{
    TestSupport::SandboxTree tree{"target/x_1.bmp"};
    FreeTargetNames names(tree.path("target/"), "/elsewhere/x.bmp");
    EXPECT_EQ(names(), "x.bmp");
    // The name given was taken meanwhile by another file, and so was a later one.
    tree.add("target/x.bmp");
    tree.add("target/x_2.bmp");
    EXPECT_EQ(names(), "x_3.bmp");
    // A name found taken only when the file was placed is passed over, free or not.
    EXPECT_EQ(names(), "x_4.bmp");
}

TEST(FreeTargetNames, InTheRootFolderTheNameIsLookedUpThere)
{
    const std::string name = "orvane-free-name-that-no-root-holds.bmp";
    ASSERT_FALSE(fs::exists("/" + name));
    EXPECT_EQ(FreeTargetNames("/", "/some/folder/" + name)(), name);
}
