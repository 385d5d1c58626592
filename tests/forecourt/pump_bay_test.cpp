// The pump on the real station, served as a player serves it: a car that
// braked for the player still stands in the bay, and every fuel car ends
// with exactly one outcome, however the fill button is pressed.

#include <gtest/gtest.h>

#include "forecourt/CarManager_Gas.h"
#include "forecourt/GasStationManager_Gas.h"
#include "forecourt/VendingCustomer_Gas.h"
#include "frame/game_stats.h"
#include "frame/pref_keys.h"
#include "order_seed.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/route_follower.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::SeedOrder;
using testing::StationTest;

class PumpBayTest : public StationTest {
  protected:
    void open(int petrol) {
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask, Keys::Handle}) {
            Prefs::SetInt(key, 1);
        }
        Prefs::SetInt(Keys::Petrol, petrol);
        Prefs::SetInt(Keys::FirstTimeCoin, 1);
        Prefs::SetInt(Keys::Coins, 0);
        // Litter keeps walk-in customers away: the pump's takings are the car's alone.
        Prefs::SetInt(Keys::Trash, 10);
        Prefs::SetInt(Keys::Rp, 50);
        GameStats::Reset();
        start();
        runFor(1);
        std::vector<CarManager_Gas*> cars = FindObjectsOfType<CarManager_Gas>();
        ASSERT_EQ(cars.size(), 1u);
        car = cars.front();
        pump = GasStationManager_Gas::instance.get();
    }
    Bounds hull() const {
        return car->transform().Find("Body")->gameObject().GetComponent<BoxCollider>()->bounds();
    }
    Bounds bay() { return object("PumpBay").GetComponent<BoxCollider>()->bounds(); }
    void holdUntilPaid() {
        runFor(1.05);
        pump->PetrolbuttonDown();
        runFor(15);
        pump->PetrolbuttonUp();
    }
    // The RP the pump earned: the vending row sells on its own meanwhile.
    static int pumpRp() {
        return Prefs::GetInt(Keys::Rp) - 50 -
               VendingCustomer_Gas::kRewardRp * GameStats::Get(GameStats::VendingPurchases);
    }
    int outcomes() const {
        return GameStats::Get(GameStats::CarsServed) + GameStats::Get(GameStats::CarsRefused) +
               GameStats::Get(GameStats::CarsLeftUnserved);
    }

    Ref<CarManager_Gas> car;
    GasStationManager_Gas* pump = nullptr;
};

// A car that braked for the player on its way in comes into the bay slowly:
// its stop sensor meets the bay ahead of the bumper, so it would stand short.
TEST_F(PumpBayTest, a_car_that_comes_in_slowly_stands_in_the_bay_and_is_paid_once) {
    open(100);
    car->GetComponent<RouteFollower>()->speed = 3;
    ASSERT_GE(RunUntil([&] { return car->IsWaiting(); }), 0);
    const Bounds standing = hull(), pumpBay = bay();
    EXPECT_GE(standing.min().z, pumpBay.min().z) << "the whole hull stands in the bay";
    EXPECT_LE(standing.max().z, pumpBay.max().z);

    SeedOrder(1);
    pump->FillPetroll();
    holdUntilPaid();
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 8);
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), 98);
    EXPECT_EQ(pumpRp(), 20);
    runFor(40);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 8) << "paid once";
    EXPECT_EQ(GameStats::Get(GameStats::CarsLeftUnserved), 0) << "a served car never leaves";
    EXPECT_EQ(GameStats::Get(GameStats::CarsServed), 1);
    EXPECT_EQ(outcomes(), 1);
}

// However the fill button is pressed, one car is one order and one payment,
// and the tank never goes below zero.
struct Presses {
    const char* name;
    int petrol;
    int steps;  // the order is of 2 × steps units
    bool beforeTheDriverIsOut;
    // Seconds the player lets pass before holding the button.
    double holdAfter;
    // Seconds into the holding of a second press; below 0, none.
    double againWhileFilling;
    bool doubleTap;
    bool againOncePaid;
};

class FillPressTest : public PumpBayTest, public ::testing::WithParamInterface<Presses> {};

TEST_P(FillPressTest, one_car_one_order_one_payment) {
    const Presses& p = GetParam();
    open(p.petrol);
    if (p.beforeTheDriverIsOut) {
        ASSERT_GE(RunUntil([&] { return car->Gasstationstop; }), 0);
        ASSERT_FALSE(car->IsWaiting());
    } else {
        ASSERT_GE(RunUntil([&] { return car->IsWaiting(); }), 0);
    }
    SeedOrder(p.steps);
    pump->FillPetroll();
    if (p.doubleTap)
        pump->FillPetroll();
    runFor(1.05 + p.holdAfter);
    pump->PetrolbuttonDown();
    if (p.againWhileFilling >= 0) {
        runFor(p.againWhileFilling);
        pump->FillPetroll();
    }
    runFor(15);
    pump->PetrolbuttonUp();
    if (p.againOncePaid) {
        pump->FillPetroll();
        runFor(1.05);
        pump->PetrolbuttonDown();
        runFor(15);
        pump->PetrolbuttonUp();
    }
    // Long enough for the car's patience to have run out, and for the next car to arrive.
    runFor(30);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 8 * p.steps);
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), p.petrol - 2 * p.steps);
    EXPECT_EQ(pumpRp(), 20);
    EXPECT_EQ(GameStats::Get(GameStats::CarsServed), 1);
    EXPECT_EQ(outcomes(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pump, FillPressTest,
    ::testing::Values(Presses{"again_after_two_units", 100, 1, false, 0, 1.5, false, false},
                      Presses{"double_tap_with_three_units_left", 3, 1, false, 0, -1, true, false},
                      Presses{"again_once_paid", 100, 1, false, 0, -1, false, true},
                      Presses{"before_the_driver_is_out", 100, 5, true, 12, -1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The use key held on the filling panel holds its "Hold to fill", as a finger
// on it does: the keyboard's E (through the player's bindings) and a pad's A.
struct UseHold {
    const char* name;
    void (*down)(Input&, bool);
};

class FillByUseKeyTest : public PumpBayTest, public ::testing::WithParamInterface<UseHold> {};

TEST_P(FillByUseKeyTest, the_order_fills_while_the_use_key_is_held_and_stops_when_let_go) {
    open(100);
    ASSERT_GE(RunUntil([&] { return car->IsWaiting(); }), 0);
    SeedOrder(2);  // four units: four seconds of holding
    pump->FillPetroll();
    runFor(1.05);
    ASSERT_TRUE(shown("PetrolFillerPannel"));
    Input& input = engine().input();

    GetParam().down(input, true);
    runFor(2);
    GetParam().down(input, false);
    runFor(3);
    EXPECT_EQ(text("GasFilll"), "2.0KG") << "two seconds held, then let go";
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 0);

    GetParam().down(input, true);
    runFor(2.5);
    GetParam().down(input, false);
    runFor(3);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 8 * 2);
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), 96);
    EXPECT_EQ(GameStats::Get(GameStats::CarsServed), 1);
}

INSTANTIATE_TEST_SUITE_P(Pump, FillByUseKeyTest,
                         ::testing::Values(UseHold{"keyboard_E",
                                                   [](Input& input, bool down) {
                                                       if (down)
                                                           input.InjectPhysicalKeyDown(KeyCode::E);
                                                       else
                                                           input.InjectPhysicalKeyUp(KeyCode::E);
                                                   }},
                                           UseHold{"pad_A",
                                                   [](Input& input, bool down) {
                                                       input.InjectPadButton(PadButton::South,
                                                                             down);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rs
