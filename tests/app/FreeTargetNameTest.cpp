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

TEST(FreeTargetPath, TakesTheFirstNameNoEntryBears)
{
    TestSupport::SandboxTree tree{"source/x.bmp", "source/y.bmp",   "source/z.bmp",  "source/w.bmp",
                                  "target/x.bmp", "target/x_1.bmp", "target/y.bmp/", "elsewhere/"};
    fs::create_symlink(tree.root() / "elsewhere", tree.root() / "target/z.bmp");
    fs::create_symlink(tree.root() / "nowhere.bmp", tree.root() / "target/w.bmp");
    const std::string folder = tree.path("target/");

    EXPECT_EQ(FreeTargetPath(folder, tree.path("source/x.bmp")), folder + "x_2.bmp");
    // A folder, a link to a folder and a broken link all hold the name.
    EXPECT_EQ(FreeTargetPath(folder, tree.path("source/y.bmp")), folder + "y_1.bmp");
    EXPECT_EQ(FreeTargetPath(folder, tree.path("source/z.bmp")), folder + "z_1.bmp");
    EXPECT_EQ(FreeTargetPath(folder, tree.path("source/w.bmp")), folder + "w_1.bmp");
    EXPECT_EQ(FreeTargetPath(folder, tree.path("source/v.bmp")), folder + "v.bmp");
}

TEST(FreeTargetPath, RootFolderGetsNoSecondSeparator)
{
    const std::string name = "orvane-free-name-that-no-root-holds.bmp";
    ASSERT_FALSE(fs::exists("/" + name));
    EXPECT_EQ(FreeTargetPath("/", "/some/folder/" + name), "/" + name);
}
