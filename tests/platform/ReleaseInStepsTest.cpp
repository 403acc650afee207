/*
 * Tests ReleaseInSteps. A container handed over is emptied at once, but its elements are destroyed
 * only in later passes of the event loop, at most ElementsPerPass per pass, in their order, with
 * earlier hand-overs finished first. Each Logged records its number in a shared log when
 * destroyed, and its move constructor disowns the source, so moving an object never logs it.
 */
#include "application/ReleaseInSteps.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

// Notes in a shared log the number it carries when it is destroyed.
class Logged {
  public:
    Logged(std::vector<int>& log, int number) : log_(&log), number_(number) {}
    Logged(Logged&& other) noexcept : log_(other.log_), number_(other.number_)
    {
        other.log_ = nullptr;
    }
    Logged& operator=(Logged&&) = delete;
    ~Logged()
    {
        if (log_ != nullptr) {
            log_->push_back(number_);
        }
    }

  private:
    std::vector<int>* log_;
    int number_;
};

} // namespace

TEST(ReleaseInSteps, FreesASliceInEachPassOfTheEventLoopInOrderAndEarlierHandOversFirst)
{
    // Three passes' worth of elements, so the release must span several passes.
    constexpr int Many = static_cast<int>(3 * ReleaseDetail::ElementsPerPass);
    std::vector<int> freed;
    std::deque<Logged> first;
    for (int k = 0; k < Many; ++k) {
        first.emplace_back(freed, k);
    }
    std::deque<Logged> second;
    second.emplace_back(freed, Many);

    ReleaseInSteps(first);
    ReleaseInSteps(second);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());
    // Nothing may be destroyed during the hand-over calls themselves.
    EXPECT_TRUE(freed.empty());

    QCoreApplication::processEvents();
    EXPECT_LE(freed.size(), ReleaseDetail::ElementsPerPass);

    // Many + 1 also counts the one element of second, which must come last.
    ASSERT_TRUE(QTest::qWaitFor([&] { return freed.size() == Many + 1; }));
    std::vector<int> expected;
    for (int k = 0; k <= Many; ++k) {
        expected.push_back(k);
    }
    EXPECT_EQ(freed, expected);
}
