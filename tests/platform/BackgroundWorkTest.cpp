/*
 * Checks that FreeInBackground destroys what it is handed on a thread other than the caller's.
 * Witness records the destroying thread, then sets an atomic flag that the test polls before
 * comparing thread ids.
 */
#include "application/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Tells which thread destroyed it.
struct Witness {
    std::atomic<bool>& destroyed;
    std::thread::id& destroyer;
    ~Witness()
    {
        destroyer = std::this_thread::get_id();
        destroyed = true;
    }
};

} // namespace

TEST(FreeInBackground, TheDataGoesOnAThreadOfThePoolNotOnTheCaller)
{
    std::atomic<bool> destroyed{false};
    std::thread::id destroyer;
    FreeInBackground(std::make_unique<Witness>(destroyed, destroyer));
    while (!destroyed) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(destroyer, std::this_thread::get_id());
}
