#include "imaging/PictureMemoryBudget.h"
#include "imaging/PictureLoading.h"

#include "application/BackgroundWork.h"

#include "BmpWriter.h"
#include "Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <random>
#include <stop_token>
#include <thread>
#include <vector>

namespace {

// Long enough for a thread that could go on to have done so.
void letOthersRun()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// Admits bytes on a thread of its own and holds them until released; with a stop token, gives
// up waiting when a stop is requested.
class Holder {
  public:
    Holder(PictureMemoryBudget& budget, std::int64_t bytes, std::stop_token stop = {})
        : thread_([this, &budget, bytes, stop = std::move(stop)] {
              const std::optional<PictureMemoryBudget::Admission> admission =
                  budget.AdmitUnlessStopped(bytes, stop);
              admitted_ = admission.has_value();
              gaveUp_ = !admission;
              release_.get_future().wait();
          })
    {
    }
    ~Holder()
    {
        Release();
        thread_.join();
    }
    bool Admitted() const { return admitted_; }
    bool GaveUp() const { return gaveUp_; }
    void Release()
    {
        if (!released_) {
            released_ = true;
            release_.set_value();
        }
    }

  private:
    std::atomic<bool> admitted_{false};
    std::atomic<bool> gaveUp_{false};
    bool released_ = false;
    std::promise<void> release_;
    std::thread thread_;
};

// Waits until the budget has handed out this many turns, so that the next load to ask stands
// behind them however long a busy machine keeps their threads from running.
void waitUntilInLine(const PictureMemoryBudget& budget, std::uint64_t turns)
{
    while (budget.TurnsTaken() < turns) {
        std::this_thread::yield();
    }
}

void waitUntilAdmitted(const Holder& holder)
{
    while (!holder.Admitted()) {
        std::this_thread::yield();
    }
}

} // namespace

TEST(PictureMemoryBudget, LoadsThatFitGoSideBySide)
{
    PictureMemoryBudget budget(100);
    const PictureMemoryBudget::Admission first = budget.Admit(40);
    const PictureMemoryBudget::Admission second = budget.Admit(60);
    EXPECT_EQ(budget.BytesInUse(), 100);
}

TEST(PictureMemoryBudget, ALoadWaitsUntilItsBytesFit)
{
    PictureMemoryBudget budget(100);
    std::optional<PictureMemoryBudget::Admission> held = budget.Admit(80);
    Holder waiting(budget, 30);
    letOthersRun();
    EXPECT_FALSE(waiting.Admitted());
    held.reset();
    waitUntilAdmitted(waiting);
    EXPECT_EQ(budget.BytesInUse(), 30);
}

TEST(PictureMemoryBudget, ALoadBiggerThanTheBudgetGoesAlone)
{
    PictureMemoryBudget budget(100);
    std::optional<PictureMemoryBudget::Admission> small = budget.Admit(1);
    Holder big(budget, 250);
    letOthersRun();
    EXPECT_FALSE(big.Admitted());
    small.reset();
    waitUntilAdmitted(big);
    Holder next(budget, 1);
    letOthersRun();
    EXPECT_FALSE(next.Admitted());
    big.Release();
    waitUntilAdmitted(next);
}

TEST(PictureMemoryBudget, LoadsGoInTheOrderTheyAsked)
{
    // A small load that would fit waits behind a bigger one that asked first, so a big picture
    // is never passed over for ever by small ones.
    PictureMemoryBudget budget(100);
    std::optional<PictureMemoryBudget::Admission> held = budget.Admit(60);
    Holder bigger(budget, 50);
    waitUntilInLine(budget, 2);
    Holder smaller(budget, 10);
    letOthersRun();
    EXPECT_FALSE(bigger.Admitted());
    EXPECT_FALSE(smaller.Admitted());
    held.reset();
    waitUntilAdmitted(bigger);
    waitUntilAdmitted(smaller);
    EXPECT_EQ(budget.BytesInUse(), 60);
}

TEST(PictureMemoryBudget, ALoadThatGivesUpWaitingPassesItsTurnOnAndHoldsNothing)
{
    PictureMemoryBudget budget(100);
    std::optional<PictureMemoryBudget::Admission> held = budget.Admit(60);
    // The first in line gives up: the next, which fits, goes in at once.
    std::stop_source firstStop;
    Holder first(budget, 50, firstStop.get_token());
    waitUntilInLine(budget, 2);
    Holder second(budget, 30);
    letOthersRun();
    EXPECT_FALSE(second.Admitted());
    firstStop.request_stop();
    waitUntilAdmitted(second);
    EXPECT_TRUE(first.GaveUp());
    EXPECT_EQ(budget.BytesInUse(), 90);
    // One further back gives up: its turn is passed over when the line reaches it.
    std::stop_source fourthStop;
    Holder third(budget, 20);
    waitUntilInLine(budget, 4);
    Holder fourth(budget, 20, fourthStop.get_token());
    waitUntilInLine(budget, 5);
    Holder fifth(budget, 10);
    letOthersRun();
    fourthStop.request_stop();
    while (!fourth.GaveUp()) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(fifth.Admitted());
    held.reset();
    waitUntilAdmitted(third);
    waitUntilAdmitted(fifth);
    EXPECT_EQ(budget.BytesInUse(), 60);
}

TEST(PictureMemoryBudget, ManyThreadsHoldNoMoreThanTheBudgetOrOneBigLoad)
{
    PictureMemoryBudget budget(1000);
    std::atomic<std::int64_t> inUse{0};
    std::atomic<std::int64_t> most{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            for (int i = 0; i < 200; ++i) {
                const auto bytes =
                    static_cast<std::int64_t>(random() % 10 == 0 ? 1500 : random() % 400);
                const PictureMemoryBudget::Admission admission = budget.Admit(bytes);
                const std::int64_t now = inUse += bytes;
                std::int64_t seen = most;
                while (now > seen && !most.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::yield();
                inUse -= bytes;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_LE(most.load(), 1500);
    EXPECT_EQ(budget.BytesInUse(), 0);
}

TEST(PictureLoadingBudget, APictureLoadWaitsForItsTurnInTheBudget)
{
    TestSupport::SandboxTree tree;
    TestSupport::WriteBmp(tree.root() / "p.bmp", TestSupport::Filled(3, 2, 0x102030));
    std::optional<PictureMemoryBudget::Admission> whole = PictureLoadingBudget().AdmitAlone();
    auto load = std::async(std::launch::async, [&] { return LoadPictureFile(tree.path("p.bmp")); });
    EXPECT_EQ(load.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    whole.reset();
    const std::optional<TIEBitmap> picture = load.get();
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->BitmapWidth(), 3);
    EXPECT_EQ(PictureLoadingBudget().BytesInUse(), 0);
}

TEST(PictureLoadingBudget, ALoadWhoseWorkIsGivenUpLeavesItsTurnAndReadsNothing)
{
    TestSupport::SandboxTree tree;
    TestSupport::WriteBmp(tree.root() / "p.bmp", TestSupport::Filled(3, 2, 0x102030));
    std::stop_source stop;
    const auto loadUnderStop = [&] {
        const WorkStopScope scope(stop.get_token());
        return LoadPictureFile(tree.path("p.bmp"));
    };
    {
        const PictureMemoryBudget::Admission whole = PictureLoadingBudget().AdmitAlone();
        const std::int64_t held = PictureLoadingBudget().BytesInUse();
        auto load = std::async(std::launch::async, loadUnderStop);
        EXPECT_EQ(load.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        stop.request_stop();
        EXPECT_FALSE(load.get().has_value());
        EXPECT_EQ(PictureLoadingBudget().BytesInUse(), held);
    }
    // Nor does one begun after its work was given up read the file.
    EXPECT_FALSE(loadUnderStop().has_value());
    EXPECT_TRUE(LoadPictureFile(tree.path("p.bmp")).has_value());
    EXPECT_EQ(PictureLoadingBudget().BytesInUse(), 0);
}
