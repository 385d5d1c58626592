/*
 * Checks the rules kept on top of the stored values: the clamping and levelling of coins, rp and
 * level, the three-way reading of the first-time purchase, and the value type that belongs to each
 * key name. The progress rule is called directly here, without a HUD or frames, so each case sees
 * exactly one application.
 */
#include <gtest/gtest.h>

#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

class ProgressRuleTest : public EngineTest {};

TEST_F(ProgressRuleTest, clamps_and_levels_up_once_per_frame_dropping_the_excess) {
    struct Case {
        int coins, rp, level;
        int wantCoins, wantRp, wantLevel;
    };
    for (const Case& c : {
             // 95 + 20 is 115, which gives level 4 and drops the 15 left over; 5 - 10 is -5, which
             // is raised to 0 with the level unchanged.
             Case{10, 95 + 20, 3, 10, 0, 4}, Case{10, 5 - 10, 3, 10, 0, 3},
             Case{-40, 110, 0, 0, 0, 1}, Case{0, 99, 0, 0, 99, 0}, Case{5, 100, 9, 5, 0, 10},
             Case{5, 250, 0, 5, 0, 1},  // one level at most, even for a huge jump
         }) {
        Prefs::SetInt(Keys::Coins, c.coins);
        Prefs::SetInt(Keys::Rp, c.rp);
        Prefs::SetInt(Keys::Level, c.level);
        ApplyProgressRule();
        EXPECT_EQ(Prefs::GetInt(Keys::Coins), c.wantCoins) << c.rp;
        EXPECT_EQ(Prefs::GetInt(Keys::Rp), c.wantRp) << c.rp;
        EXPECT_EQ(Prefs::GetInt(Keys::Level), c.wantLevel) << c.rp;
    }
}

TEST_F(ProgressRuleTest, first_time_buy_tells_absent_zero_and_one_apart) {
    // No key has been stored yet. A plain GetInt would read 0 here as well, so absence has to be
    // told apart from a stored 0.
    EXPECT_EQ(ReadFirstTimeBuy(), FirstTimeBuyState::NotDelivered);
    Prefs::SetInt(Keys::FirstTimeBuy, 0);
    EXPECT_EQ(ReadFirstTimeBuy(), FirstTimeBuyState::Delivered);
    Prefs::SetInt(Keys::FirstTimeBuy, 1);
    EXPECT_EQ(ReadFirstTimeBuy(), FirstTimeBuyState::Shelved);
}

TEST(GameKeys, know_the_type_of_every_kind_of_key) {
    struct Case {
        const char* key;
        std::optional<PrefType> type;
    };
    // Indexed names are matched by pattern, with one number or, as in "2/7itemsAvailable", two. A
    // prefix without its number is unknown, and so is an ending from another family: zAngle goes
    // with Box4 but not with C0.
    for (const Case& c : {
             Case{"Coins", PrefType::Int},
             Case{"cash", PrefType::Float},
             Case{"SavedColor", PrefType::Text},
             Case{"First Time Buy", PrefType::Int},
             Case{"VendingMachine3", PrefType::Int},
             Case{"VendingMachineUnlock0", PrefType::Int},
             Case{"paintwatc2", PrefType::Int},
             Case{"C0PosX", PrefType::Float},
             Case{"C12P", PrefType::Int},
             Case{"Box4Type", PrefType::Text},
             Case{"Box4zAngle", PrefType::Float},
             Case{"2/7itemsAvailable", PrefType::Int},
             Case{"VendingMachine", std::nullopt},
             Case{"Unknown", std::nullopt},
             Case{"C0zAngle", std::nullopt},
         }) {
        EXPECT_EQ(GameKeyType(c.key), c.type) << c.key;
    }
    EXPECT_EQ(KeyWithIndex(Keys::VendingMachineCoinsPrefix, 3), "VendingMachine3");
}

}  // namespace
}  // namespace rs
