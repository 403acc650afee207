#include "ComparisonsAhead.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

// The search's loop goes through a pass settling differences in one go and taking the
// decisions where the settling stops: whether the settling pauses at every look or never, it
// stops only at a match or at a decision not taken, passes only candidates that differ, and
// every decision is the one made for its candidate.
TEST(ComparisonsAhead, SettlingStopsOnlyAtMatchesOrWherePausedAndPassesOnlyDifferences)
{
    constexpr std::size_t Files = 3000;
    std::vector<std::size_t> candidates;
    for (std::size_t file = 1; file < Files; file += 1 + file % 3) {
        candidates.push_back(file);
    }
    const auto matches = [](std::size_t file) { return file % 97 == 5 || file % 1000 == 1; };
    for (const bool pauses : {false, true}) {
        SCOPED_TRACE(pauses ? "pausing at every look" : "never pausing");
        ComparisonsAhead ahead(candidates, matches, 16);
        std::vector<std::size_t> found;
        std::size_t from = 0;
        std::size_t k = 0;
        while (from < Files) {
            const ComparisonsAhead::Settled settled =
                ahead.SettleDifferences(from, Files, [pauses] { return pauses; });
            std::optional<std::size_t> lastPassed;
            for (; k < candidates.size() && candidates[k] < settled.next; ++k) {
                ASSERT_GE(candidates[k], from);
                ASSERT_FALSE(matches(candidates[k])) << candidates[k];
                lastPassed = candidates[k];
            }
            EXPECT_EQ(settled.lastDiffering, lastPassed);
            if (settled.next == Files) {
                break;
            }
            ASSERT_LT(k, candidates.size());
            ASSERT_EQ(settled.next, candidates[k]);
            if (!pauses) {
                ASSERT_TRUE(matches(settled.next)) << settled.next;
            }
            const bool decision = ahead.Decision(settled.next);
            EXPECT_EQ(decision, matches(settled.next)) << settled.next;
            if (decision) {
                found.push_back(settled.next);
            }
            from = settled.next + 1;
            ++k;
        }
        std::vector<std::size_t> expected;
        for (const std::size_t candidate : candidates) {
            if (matches(candidate)) {
                expected.push_back(candidate);
            }
        }
        EXPECT_EQ(found, expected);
        ahead.Finish();
    }
}
