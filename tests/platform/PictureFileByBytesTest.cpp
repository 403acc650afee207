/*
 * Checks that LoadPictureFile opens a file by its raw name bytes even when they are not UTF-8. It
 * also checks that a pipe, a folder and a missing entry each give no picture, without waiting.
 */
#include "imaging/PictureLoading.h"

#include "BmpWriter.h"
#include "Sandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(LoadPictureFile, NameThatIsNotUtf8Opens)
{
    const TestSupport::SandboxTree tree;
    const std::string name = "caf\xe9.bmp";
    TestSupport::WriteBmp(tree.root() / name, TestSupport::Filled(3, 2, 0x102030));
    const std::optional<TIEBitmap> picture = LoadPictureFile(tree.path(name));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->BitmapWidth(), 3);
}

TEST(LoadPictureFile, EntriesThatAreNoRegularFilesGiveNothingAtOnce)
{
    const TestSupport::SandboxTree tree{"folder.bmp/"};
    // A FIFO with no writer. Opening it for reading in blocking mode would wait for a writer, so
    // the test would hang if the load tried that.
    ASSERT_EQ(::mkfifo(tree.path("pipe.bmp").c_str(), 0644), 0);
    EXPECT_FALSE(LoadPictureFile(tree.path("pipe.bmp")).has_value());
    EXPECT_FALSE(LoadPictureFile(tree.path("folder.bmp")).has_value());
    EXPECT_FALSE(LoadPictureFile(tree.path("missing.bmp")).has_value());
}
