/*
 * Plays the open station headless with a StationInvariants component attached and tests it both
 * ways: an undisturbed minute must leave no violation, and one deliberate change to the store or
 * the counters must be reported. The fixture writes store values, resets the counters and loads
 * the scene before it adds the component. Each breach is a table row whose function changes global
 * state between two short runs of frames. The result is read from violation() and from the
 * application's quit request.
 */
#include "tools/checks/station_invariants.h"

#include <gtest/gtest.h>

#include "frame/application_quit.h"
#include "frame/game_stats.h"
#include "frame/pref_keys.h"
#include "store/GameStateHandler.h"
#include "support/station_test.h"

namespace rs {
namespace {

// The open station, as the simulator plays it, with the invariants watching.
class StationInvariantsTest : public testing::StationTest {
  protected:
    StationInvariantsTest() {
        // The same seven keys as FinishTasks(), plus Keys::Handle. They have to be in the store
        // before start() loads the scene.
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask, Keys::Handle})
            Prefs::SetInt(key, 1);
        Prefs::SetInt(Keys::Petrol, 100);
        GameStats::Reset();
        start();
        GameObject& holder = GameObject::Create("StationInvariants");
        checks_ = &holder.AddComponent<StationInvariants>();
    }
    // A breach test ends with the quit request set, and hold_while_the_station_runs expects it
    // unset, so each test clears it on the way out.
    ~StationInvariantsTest() override { ClearApplicationQuitRequest(); }

    StationInvariants* checks_ = nullptr;
};

TEST_F(StationInvariantsTest, hold_while_the_station_runs) {
    runFor(60);
    EXPECT_EQ(checks_->violation(), "");
    EXPECT_FALSE(ApplicationQuitRequested());
}

struct Breach {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing and reach the game
    // through its statics.
    void (*make)();
    const char* named;
};

class StationInvariantsBreach : public StationInvariantsTest,
                                public ::testing::WithParamInterface<Breach> {};

TEST_P(StationInvariantsBreach, is_named_with_its_frame_and_game_time_and_ends_the_run) {
    // Two frames without a violation come first, so whatever is reported later comes from the
    // breach.
    runFrames(2);
    ASSERT_EQ(checks_->violation(), "");
    GetParam().make();
    runFrames(2);
    const std::string& said = checks_->violation();
    EXPECT_NE(said.find(GetParam().named), std::string::npos) << said;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(said.rfind("invariant broken at frame ", 0), 0u) << said;
    EXPECT_NE(said.find(" s): "), std::string::npos) << said;
    EXPECT_TRUE(ApplicationQuitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Breaches, StationInvariantsBreach,
    ::testing::Values(
        // The HUD puts negative coins back to 0 before the check, which then misses 500.
        Breach{"coins_below_zero", [] { Prefs::SetInt(Keys::Coins, -5); },
               "the coins are 0, but 500 at the start"},
        Breach{"fuel_below_zero", [] { Prefs::SetInt(Keys::Petrol, -1); },
               "the tank holds -1 units"},
        Breach{"coins_nobody_counted",
               [] { Prefs::SetInt(Keys::Coins, Prefs::GetInt(Keys::Coins) + 100); },
               "0 earned - 0 lost"},
        Breach{"store_cash_nobody_counted", [] { GameStateHandler::instance->ChangeCash(5); },
               "what was counted in and out of it makes"},
        Breach{"store_cash_below_zero", [] { GameStateHandler::instance->ChangeCash(-1e6f); },
               "the store cash is -"},
        Breach{"an_outcome_counted_for_no_car", [] { GameStats::Count(GameStats::CarsServed); },
               "1 car outcomes were counted for 0 cars"}),
    [](const ::testing::TestParamInfo<Breach>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace rs
