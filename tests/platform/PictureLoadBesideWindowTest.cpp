#include "application/BackgroundWork.h"
#include "imaging/PictureLoading.h"
#include "imaging/PictureMemoryBudget.h"
#include "imaging/TImageEnIO.h"
#include "imaging/TImageEnView.h"

#include "BmpWriter.h"
#include "Sandbox.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Pictures told apart by their width.
constexpr int WideWidth = 30;
constexpr int NarrowWidth = 10;

class LoadBesideWindowTest : public ::testing::Test {
  protected:
    LoadBesideWindowTest()
    {
        tree.add("wide.bmp", TestSupport::EncodeBmp(TestSupport::Filled(WideWidth, 20, 0xFF0000)));
        tree.add("narrow.bmp",
                 TestSupport::EncodeBmp(TestSupport::Filled(NarrowWidth, 20, 0x0000FF)));
        view.resize(100, 100);
    }
    ~LoadBesideWindowTest() override { settle(); }

    // The thread beside the window has ended its work and the window's thread has handled
    // what it posted, until no load is under way.
    void settle()
    {
        do {
            WaitForWorkBesideWindow();
            QCoreApplication::sendPostedEvents();
        } while (view.ViewIO().Loading());
    }
    // The load's picture is made and waits for the window's event loop.
    void loadWideUntilMade()
    {
        view.ViewIO().LoadImageFileBesideWindow(tree.path("wide.bmp"));
        WaitForWorkBesideWindow();
        ASSERT_TRUE(view.ViewIO().Loading());
    }
    int shownWidth() { return view.ViewIEBitmap().BitmapWidth(); }

    TestSupport::SandboxTree tree;
    TImageEnView view;
};

TEST_F(LoadBesideWindowTest, ShowsThePictureOnceFromTheEventLoop)
{
    TImageEnIO& io = view.ViewIO();
    const std::uint64_t drawn = view.Redisplays();
    loadWideUntilMade();
    // Meanwhile the view holds no picture and is not drawn anew; the file counts as shown.
    EXPECT_TRUE(view.HasNoImage());
    EXPECT_EQ(view.Redisplays(), drawn);
    EXPECT_TRUE(io.ShowsFileAsItStands(tree.path("wide.bmp")));
    EXPECT_FALSE(io.ShowsFileAsItStands(tree.path("narrow.bmp")));

    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(io.Loading());
    EXPECT_EQ(shownWidth(), WideWidth);
    EXPECT_EQ(view.Redisplays(), drawn + 1);
    EXPECT_EQ(view.grab().toImage().pixelColor(50, 50), QColor(Qt::red));
    EXPECT_TRUE(io.ShowsFileAsItStands(tree.path("wide.bmp")));

    // A file that cannot be read leaves the view empty, as a plain load does.
    tree.add("junk.bmp", "junk");
    io.LoadImageFileBesideWindow(tree.path("junk.bmp"));
    settle();
    EXPECT_TRUE(view.HasNoImage());
    EXPECT_EQ(view.Redisplays(), drawn + 2);
}

TEST_F(LoadBesideWindowTest, WhatTheViewIsGivenWhileALoadIsUnderWayWins)
{
    struct Case {
        const char* what;
        std::function<void(TImageEnView&, const TestSupport::SandboxTree&)> change;
        int width;
        // Redisplays after the change: only a load of its own draws again.
        std::uint64_t laterRedisplays;
    };
    const Case cases[] = {
        {"another load beside the window",
         [](TImageEnView& v, const TestSupport::SandboxTree& t) {
             v.ViewIO().LoadImageFileBesideWindow(t.path("narrow.bmp"));
         },
         NarrowWidth, 1},
        {"a plain load",
         [](TImageEnView& v, const TestSupport::SandboxTree& t) {
             v.ViewIO().LoadImageFile(t.path("narrow.bmp"));
         },
         NarrowWidth, 0},
        {"a reset", [](TImageEnView& v, const TestSupport::SandboxTree&) { v.ResetImage(); }, 1, 0},
        {"a blank",
         [](TImageEnView& v, const TestSupport::SandboxTree&) { v.FillWithBackground(); }, 1, 0},
        {"a picture put in and redisplayed",
         [](TImageEnView& v, const TestSupport::SandboxTree&) {
             v.ViewIEBitmap() = TIEBitmap(7, 3, ie24RGB);
             v.RefreshView();
         },
         7, 0},
    };
    for (const Case& c : cases) {
        loadWideUntilMade();
        c.change(view, tree);
        const std::uint64_t drawn = view.Redisplays();
        settle();
        EXPECT_EQ(shownWidth(), c.width) << c.what;
        EXPECT_EQ(view.Redisplays(), drawn + c.laterRedisplays) << c.what;
    }
}

TEST_F(LoadBesideWindowTest, FileChangedWhileItWasReadIsReadAgain)
{
    loadWideUntilMade();
    tree.add("wide.bmp", TestSupport::EncodeBmp(TestSupport::Filled(NarrowWidth, 4, 0x00FF00)));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(view.ViewIO().Loading());
    EXPECT_TRUE(view.HasNoImage());
    settle();
    EXPECT_EQ(shownWidth(), NarrowWidth);
    EXPECT_TRUE(view.ViewIO().ShowsFileAsItStands(tree.path("wide.bmp")));
}

TEST_F(LoadBesideWindowTest, FinishingShowsThePictureAtOnceAndOnlyOnce)
{
    view.ViewIO().LoadImageFileBesideWindow(tree.path("wide.bmp"));
    view.ViewIO().FinishLoading();
    EXPECT_FALSE(view.ViewIO().Loading());
    EXPECT_EQ(shownWidth(), WideWidth);
    const std::uint64_t drawn = view.Redisplays();
    settle();
    EXPECT_EQ(view.Redisplays(), drawn);
    // With no load under way it changes nothing.
    view.ViewIO().FinishLoading();
    EXPECT_EQ(view.Redisplays(), drawn);
}

TEST_F(LoadBesideWindowTest, LoadLetGoOfWhileItWaitsForTheBudgetEndsWithoutIt)
{
    {
        const PictureMemoryBudget::Admission whole = PictureLoadingBudget().AdmitAlone();
        view.ViewIO().LoadImageFileBesideWindow(tree.path("wide.bmp"));
        view.ResetImage();
        // The thread beside the window is done while the budget is still held.
        WaitForWorkBesideWindow();
    }
    settle();
    EXPECT_TRUE(view.HasNoImage());
    EXPECT_EQ(PictureLoadingBudget().BytesInUse(), 0);
}

// A picture handed to the destroyed view, or the view's event left behind, is caught by the
// address sanitizer of the test builds.
TEST_F(LoadBesideWindowTest, ViewDestroyedWhileItLoadsLeavesNothingToShow)
{
    for (const bool made : {false, true}) {
        auto doomed = std::make_unique<TImageEnView>();
        doomed->ViewIO().LoadImageFileBesideWindow(tree.path("wide.bmp"));
        if (made) {
            WaitForWorkBesideWindow();
        }
        doomed.reset();
        settle();
    }
}

} // namespace
