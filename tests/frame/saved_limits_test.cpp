// Saved whole numbers at the ends of their range: rewards, penalties and a
// level-up stop at the limit instead of wrapping round to its other end.

#include <gtest/gtest.h>

#include <limits>

#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "platform/prefs.h"
#include "support/engine_test.h"

namespace rs::testing {
namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

TEST_F(EngineTest, saved_counts_stop_at_the_ends_of_their_range) {
    struct Case {
        int saved, added, after;
    };
    for (const Case& c : {Case{kMost, 30, kMost}, Case{kMost - 5, 30, kMost},
                          Case{kLeast, -10, kLeast}, Case{-3, 10, 7}}) {
        Prefs::SetInt("Coins", c.saved);
        ChangeCoins(c.added);
        EXPECT_EQ(Prefs::GetInt("Coins"), c.after) << c.saved << " + " << c.added;
    }
}

TEST_F(EngineTest, a_level_up_at_the_highest_level_keeps_it) {
    Prefs::SetInt("level", kMost);
    Prefs::SetInt("rp", 100);
    ApplyProgressRule();
    EXPECT_EQ(Prefs::GetInt("level"), kMost);
    EXPECT_EQ(Prefs::GetInt("rp"), 0);
}

}  // namespace
}  // namespace rs::testing
