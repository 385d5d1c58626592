/*
 * Checks the station's chain of opening tasks: the task line, the computer's order buttons, the
 * pole's switch and the badge for a finished task. The chain takes its place from flags in the
 * store, so a test can write the flags for a step, start or restart the station, and look at what
 * it shows, with no need to play up to that step. The store outlives a restart, which is why the
 * table tests clear their flags before each case.
 */
#include <gtest/gtest.h>

#include "frame/GamePlayHandler_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/pref_keys.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/ui/button.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

const char* const kOrderDustBin = "<color=yellow>TASK : </color>Go To Computer and Order Dust Bin";

class TaskChainTest : public StationTest {
  protected:
    // Sets the flags of the whole chain but leaves FirstTimePole alone, so a test of the switch
    // can see it being set by the first turn. `handle` is the switch's saved state, 0 for off and
    // 1 for on.
    void allTasksDone(int handle) {
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask}) {
            Prefs::SetInt(key, 1);
        }
        Prefs::SetInt(Keys::Handle, handle);
    }
    // The angle between two rotations, so 0 means the lever stands at `degrees`: 115 when off, 45
    // when on. Whole rotations are compared because one rotation can be written as several sets of
    // Euler angles.
    float leverAngleFrom(float degrees) {
        return AngleBetween(object("PoleHandle").transform().rotation(),
                            QuatFromEuler({degrees, 0, 0}));
    }
};

TEST_F(TaskChainTest, a_new_game_shows_500_coins_from_its_first_frame) {
    start();
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 500);
    EXPECT_EQ(Prefs::GetInt(Keys::FirstTimeCoin), 1);
    EXPECT_EQ(text("CoinText"), "$500");
    restart();
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 500);  // granted once
}

TEST_F(TaskChainTest, a_store_that_holds_coins_gets_no_grant) {
    Prefs::SetInt(Keys::Coins, 12);
    start();
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 12);
    // It was the saved coins that held the grant back; the flag that marks a grant stays
    // unwritten.
    EXPECT_FALSE(Prefs::HasKey(Keys::FirstTimeCoin));
}

TEST_F(TaskChainTest, the_first_start_shows_only_the_opening_sequence_for_50_seconds) {
    start();
    EXPECT_TRUE(shown("StartingAnimation"));
    EXPECT_FALSE(shown("Player"));
    EXPECT_EQ(text("TaskText"), "");
    // 49.5 and then 1.0 seconds bracket the 50-second end. FirstAnimation is still 0 at the first
    // stop, so a sequence cut short is not counted as seen.
    runFor(49.5);
    EXPECT_EQ(text("TaskText"), "");
    EXPECT_EQ(Prefs::GetInt(Keys::FirstAnimation), 0);
    runFor(1.0);
    EXPECT_EQ(text("TaskText"), kOrderDustBin);
    EXPECT_EQ(Prefs::GetInt(Keys::FirstAnimation), 1);
    EXPECT_TRUE(shown("Player"));
    EXPECT_FALSE(shown("StartingAnimation"));
    ASSERT_TRUE(PathHandler_Gas::Instnace);
    EXPECT_EQ(PathHandler_Gas::Instnace->EndPos.get(), &object("Computer"));
}

TEST_F(TaskChainTest, a_restart_skips_the_sequence_and_puts_the_first_tasks_litter_back) {
    Prefs::SetInt(Keys::FirstAnimation, 1);
    // Part of the litter is gone, but FirstTask is unset, so the start puts the count back from 3
    // to 10.
    Prefs::SetInt(Keys::Trash, 3);
    start();
    EXPECT_FALSE(shown("StartingAnimation"));
    EXPECT_TRUE(shown("Player"));
    EXPECT_EQ(text("TaskText"), kOrderDustBin);
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), 10);
}

TEST_F(TaskChainTest, each_open_task_shows_its_line) {
    struct Case {
        std::vector<const char*> flags;
        const char* line;
    };
    // The flags add up in the order of the chain, and the line shown belongs to the first step not
    // yet done. With BasketOrder alone that is the litter; once FirstTask joins it, the barcode
    // scanner.
    for (const Case& c : std::vector<Case>{
             {{}, kOrderDustBin},
             {{Keys::BasketOrder},
              "<color=yellow>TASK : </color>Go and Pick Trash To Clean Your Gas Station"},
             {{Keys::BasketOrder, Keys::FirstTask},
              "<color=yellow>TASK : </color>Go To Computer and Order BarCodeScanner"},
             {{Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder, Keys::SecondTask},
              "<color=yellow>TASK : </color>Go To Computer and Order ShopStock"},
             {{Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder, Keys::SecondTask,
               Keys::ThirdTask},
              "<color=yellow>TASK : </color>Go To Computer and Order Gas"},
         }) {
        for (const char* key : {Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
                                Keys::SecondTask, Keys::ThirdTask}) {
            Prefs::SetInt(key, 0);
        }
        Prefs::SetInt(Keys::FirstAnimation, 1);
        for (const char* key : c.flags)
            Prefs::SetInt(key, 1);
        restart();
        EXPECT_EQ(text("TaskText"), c.line) << c.flags.size() << " flags";
    }
}

// The computer's orders are basket, barcode scanner, shop stock and fuel; only
// the current step's is usable until the chain is done.
TEST_F(TaskChainTest, each_step_makes_only_its_own_order_usable) {
    struct Case {
        const char* step;
        std::vector<const char*> flags;
        std::vector<bool> usable;
    };
    // The order here is the order of the columns in `usable`; changing one means changing the
    // other.
    const std::vector<const char*> kButtons{"BasketBtn", "BacodeBtn", "StockBtn", "GasBtn"};
    // Ordering the basket does not move the buttons on: it stays usable until FirstTask is set,
    // and then the scanner takes over. With AllTask set, all four are usable.
    for (const Case& c : std::vector<Case>{
             {"opening", {}, {false, false, false, false}},
             {"task 1", {Keys::FirstAnimation}, {true, false, false, false}},
             {"task 1, basket ordered",
              {Keys::FirstAnimation, Keys::BasketOrder},
              {true, false, false, false}},
             {"task 2",
              {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask},
              {false, true, false, false}},
             {"task 3",
              {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
               Keys::SecondTask},
              {false, false, true, false}},
             {"task 4",
              {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
               Keys::SecondTask, Keys::ThirdTask},
              {false, false, false, true}},
             {"chain done",
              {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
               Keys::SecondTask, Keys::ThirdTask, Keys::AllTask},
              {true, true, true, true}},
         }) {
        SCOPED_TRACE(c.step);
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask}) {
            Prefs::SetInt(key, 0);
        }
        for (const char* key : c.flags)
            Prefs::SetInt(key, 1);
        restart();
        for (size_t i = 0; i < kButtons.size(); ++i) {
            EXPECT_EQ(object(kButtons[i]).GetComponent<Button>()->interactable(), c.usable[i])
                << kButtons[i];
        }
    }
}

// A warning clears the task line with it; a step still open shows its line
// again, so no open task is left without one.
TEST_F(TaskChainTest, a_step_still_open_shows_its_line_again_once_a_warning_clears) {
    struct Case {
        const char* step;
        std::vector<const char*> flags;
        const char* line;
    };
    // The last two cases differ in Handle and FirstTimePole alone. While both are 0 the request to
    // turn on the pole comes back; with both set no step is open and the line stays empty.
    for (const Case& c : std::vector<Case>{
             {"task 1, basket ordered",
              {Keys::BasketOrder},
              "<color=yellow>TASK : </color>Go and Pick Trash To Clean Your Gas Station"},
             {"task 4",
              {Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder, Keys::SecondTask,
               Keys::ThirdTask},
              "<color=yellow>TASK : </color>Go To Computer and Order Gas"},
             {"switch never turned on",
              {Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder, Keys::SecondTask,
               Keys::ThirdTask, Keys::AllTask},
              "<color=yellow>TASK : </color>Turn On GasStation Pole"},
             {"open for business",
              {Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder, Keys::SecondTask,
               Keys::ThirdTask, Keys::AllTask, Keys::Handle, Keys::FirstTimePole},
              ""},
         }) {
        SCOPED_TRACE(c.step);
        for (const char* key :
             {Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder, Keys::SecondTask,
              Keys::ThirdTask, Keys::AllTask, Keys::Handle, Keys::FirstTimePole}) {
            Prefs::SetInt(key, 0);
        }
        Prefs::SetInt(Keys::FirstAnimation, 1);
        for (const char* key : c.flags)
            Prefs::SetInt(key, 1);
        restart();
        GamePlayHandler_Gas& lines = *GamePlayHandler_Gas::instance;
        // The warning is written straight into its label, so no order has to be refused first;
        // WarningTextHide then starts the delayed clearing, which must be over within 3.1 seconds.
        lines.WarningText->setText("Already Purchased");
        UIHANDLER_Gas::instance->WarningTextHide();
        runFor(3.1);
        EXPECT_EQ(text("WarningText"), "");
        EXPECT_EQ(text("TaskText"), c.line);
    }
}

TEST_F(TaskChainTest, with_all_tasks_done_a_restart_shows_the_switch_state) {
    allTasksDone(0);
    start();
    EXPECT_EQ(text("TaskText"), "Turn On GasStation Pole");
    EXPECT_LT(leverAngleFrom(115), 0.5f);

    allTasksDone(1);
    restart();
    EXPECT_EQ(text("TaskText"), "Customers and Vehicles are Coming To Your GasStation");
    EXPECT_LT(leverAngleFrom(45), 0.5f);
}

TEST_F(TaskChainTest, the_switch_turns_in_half_a_second_and_flips_handle_at_the_end) {
    allTasksDone(0);
    start();
    GamePlayHandler_Gas& tasks = *GamePlayHandler_Gas::instance;

    tasks.pole();
    // The turn takes 0.5 seconds, and the stops fall at 0.4 and 0.55. Handle must not flip early,
    // as it marks the end of the turn and not its beginning.
    runFor(0.4);
    EXPECT_EQ(Prefs::GetInt(Keys::Handle), 0);
    runFor(0.15);
    EXPECT_EQ(Prefs::GetInt(Keys::Handle), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::FirstTimePole), 1);
    EXPECT_EQ(text("TaskText"), "Now Customers And Vehicles Are Coming To Your GasStation");
    EXPECT_LT(leverAngleFrom(45), 0.5f);

    tasks.pole();
    runFor(0.55);
    EXPECT_EQ(Prefs::GetInt(Keys::Handle), 0);
    EXPECT_EQ(text("TaskText"), "New Customers And Vehicles Are Not Coming To Your GasStation");
    EXPECT_LT(leverAngleFrom(115), 0.5f);
}

TEST_F(TaskChainTest, update_task_with_every_flag_set_leaves_the_callers_text) {
    allTasksDone(1);
    start();
    GamePlayHandler_Gas& tasks = *GamePlayHandler_Gas::instance;
    tasks.TaskText->setText("<color=yellow>TASK : </color>Turn On GasStation Pole");
    // No step is open here, so UpdateTask has no line to show and must leave the label as it is,
    // not blank it.
    tasks.UpdateTask();
    EXPECT_EQ(text("TaskText"), "<color=yellow>TASK : </color>Turn On GasStation Pole");
}

TEST_F(TaskChainTest, the_task_complete_badge_grows_holds_and_shrinks) {
    Prefs::SetInt(Keys::FirstAnimation, 1);
    start();
    Transform& badge = object("TaskCompleteImg").transform();
    runFor(0.1);
    EXPECT_NEAR(badge.localScale().x, 0, 1e-4);
    // Counted from this call, the badge is full size at 0.5 seconds, still full at 2.0, and back
    // to nothing by 2.55.
    GamePlayHandler_Gas::instance->TaskCompleteImgshow();
    runFor(0.5);
    EXPECT_NEAR(badge.localScale().x, 1, 1e-4);
    runFor(1.5);
    EXPECT_NEAR(badge.localScale().x, 1, 1e-4);
    runFor(0.55);
    EXPECT_NEAR(badge.localScale().x, 0, 1e-4);
}

}  // namespace
}  // namespace rs
