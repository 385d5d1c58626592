// The fuel truck: its road to the tank and away, the player in its way, the
// delivery and what it credits, and its removal at the end of the road.

#include <gtest/gtest.h>

#include <cmath>

#include "support/station_test.h"
#include "truck_fixture.h"

namespace rs::testing {
namespace {

// The truck is first brought to full speed, so the stop is a real braking; the walker is then put
// on the road and taken off again. A stop for a player must silence the engine but must not count
// as reaching the tank.
TEST_F(TruckTest, should_stand_clear_of_a_player_in_its_way_and_drive_on_when_they_step_aside) {
    GasTruckManager_Gas& truck = OrderFuel();
    RouteFollower& ai = Ai(truck);
    ASSERT_GE(RunUntil([&] { return ai.currentSpeed() == ai.speed; }), 0);
    // The spot is fixed from the front's position at full speed, 8 m ahead, because the stopping
    // distance is judged against it once the truck has moved on.
    const float standing = FrontOf(truck) + 8;
    walker->transform().setPosition({0, 0.9f, standing});
    // The walker was moved through its transform, so physics has to be told before the truck's
    // sensing can meet it at the new place.
    Physics::SyncTransforms();
    runFor(4);
    EXPECT_FLOAT_EQ(ai.currentSpeed(), 0);
    // The walker's box is 0.6 m deep, so its near face lies 0.3 m before `standing`; the second
    // 0.3 asks for that much clear road between face and bumper.
    EXPECT_LT(FrontOf(truck), standing - 0.3f - 0.3f) << "stands before it touches the player";
    EXPECT_FALSE(EngineSound(truck).enabled());
    EXPECT_FALSE(truck.HasReachedTank());

    const float stoppedAt = truck.transform().position().z;
    StepAside();
    runFor(1.5);
    EXPECT_GT(truck.transform().position().z, stoppedAt + 1);
    EXPECT_TRUE(EngineSound(truck).enabled());
}

TEST_F(TruckTest, should_wait_at_the_tank_with_the_tap_ready_and_nothing_credited) {
    // Set before the order, so that the false expected after the arrival is a change and not the
    // starting value.
    computer->showDistance = true;
    // The helper runs 2 s past the arrival, which gives the truck time to roll to rest before
    // speed and engine are checked.
    GasTruckManager_Gas& truck = OrderAndWaitAtTank();
    EXPECT_EQ(taskText->text(), "GasTruck Has Arrive Go And Open Tap To re-Fill Gas");
    EXPECT_TRUE(tapCollider->activeSelf());
    EXPECT_TRUE(hose->activeSelf());
    EXPECT_EQ(path->EndPos.get(), tap);
    EXPECT_FALSE(computer->showDistance);
    EXPECT_FALSE(computer->DistanceImg->transform().parent()->gameObject().activeSelf());
    EXPECT_TRUE(truck.GasFillingStart);
    EXPECT_FALSE(EngineSound(truck).enabled());
    EXPECT_FLOAT_EQ(Ai(truck).currentSpeed(), 0);
    // The short sensor met the stopping place: the front rolled into it.
    EXPECT_GT(FrontOf(truck), kBayZ - 5 + 1);
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), kPetrol);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), kCoins) << "the order is paid on delivery";
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), kRp);
    EXPECT_FALSE(GaugeShown());
}

// The walker stands 1.5 m ahead for 1 s and then leaves. Stepping aside sets a truck held on the
// road going again, but here it must not, because the delivery has not been made.
TEST_F(TruckTest, should_stay_at_the_tank_while_the_player_walks_round_it) {
    GasTruckManager_Gas& truck = OrderAndWaitAtTank();
    const Vec3 parked = truck.transform().position();
    StepInFront(truck, 1.5f);
    runFor(1);
    StepAside();
    runFor(3);
    // The positions are compared exactly, so even a slight creep during the 4 s fails.
    EXPECT_EQ(truck.transform().position(), parked);
    EXPECT_FALSE(EngineSound(truck).enabled());
}

TEST_F(TruckTest, should_fill_the_gauge_in_7_5_s_credit_the_order_then_and_leave_2_s_later) {
    GasTruckManager_Gas& truck = OrderAndWaitAtTank();
    // The clock is read before the tap opens, as both the 7.5 s and the moment of payment are
    // measured from here.
    const double opened = Time::timeAsDouble();
    truck.StartFilling();
    EXPECT_EQ(taskText->text(), "");
    EXPECT_TRUE(GaugeShown());
    EXPECT_TRUE(pump->ad->enabled());

    runFor(7.4);
    EXPECT_FALSE(Credited()) << "nothing changes before the end of the delivery";
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), kCoins);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), kRp);
    EXPECT_TRUE(GaugeShown());
    EXPECT_GT(pump->GasFilling->fillAmount(), 0.9f);

    ASSERT_GE(RunUntil([&] { return Credited(); }), 0);
    // The tolerance is 0.025 s, one and a half frames at 60 frames a second.
    EXPECT_NEAR(Time::timeAsDouble() - opened, 7.5, 1.5 / 60);
    // Petrol, coins and points change together: 40 + 20 = 60 petrol, 500 - 2 * 20 = 460 coins at
    // two coins a unit, and 50 + 30 = 80 points.
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), kPetrol + kOrder);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), kCoins - 2 * kOrder);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), kRp + 30);
    // The counter still holds its full value at the moment of credit; it goes back to 0 when the
    // truck leaves, which is checked further down.
    EXPECT_FLOAT_EQ(pump->fill, GasStationManager_Gas::kDeliverySteps);
    EXPECT_FALSE(GaugeShown());
    EXPECT_FALSE(hose->activeSelf());
    EXPECT_FALSE(pump->ad->enabled());
    EXPECT_FLOAT_EQ(Ai(truck).currentSpeed(), 0);

    const double credited = Time::timeAsDouble();
    // The wait starts at the credit, so the 2 s measured are the pause between payment and
    // departure.
    ASSERT_GE(RunUntil([&] { return Ai(truck).currentSpeed() > 0; }, 5), 0);
    EXPECT_NEAR(Time::timeAsDouble() - credited, 2, 0.05);
    EXPECT_FALSE(truck.GasFillingStart);
    EXPECT_FLOAT_EQ(pump->fill, 0);
    EXPECT_FLOAT_EQ(pump->GasFilling->fillAmount(), 0);
    EXPECT_FALSE(pump->GasFillingComplete) << "taken down by the truck";
    EXPECT_TRUE(EngineSound(truck).enabled());
    EXPECT_EQ(taskText->text(), "") << "leaving through its stopping place is no second arrival";
}

TEST_F(TruckTest, should_keep_a_player_standing_in_front_safe_when_the_delivery_is_done) {
    GasTruckManager_Gas& truck = OrderAndWaitAtTank();
    StepInFront(truck, 1.5f);
    truck.StartFilling();
    // Filling takes 7.5 s and the pause 2 s, so departure falls due at 9.5 s and the walker has
    // held the truck for about 2.5 s by now.
    runFor(12);
    EXPECT_TRUE(Credited());
    // The delivery state is over, which leaves the walker as the reason the truck stands still.
    EXPECT_FALSE(truck.GasFillingStart);
    EXPECT_FLOAT_EQ(Ai(truck).currentSpeed(), 0) << "held while the player stands there";
    StepAside();
    runFor(1.5);
    EXPECT_GT(Ai(truck).currentSpeed(), 0);
}

// A second opening of the tap, while the delivery runs or just after it.
class TruckTapAgainTest : public TruckTest, public ::testing::WithParamInterface<double> {};

// The second opening comes at 1 s, inside the 7.5 s of filling, or at 8 s, after the credit but
// before the departure at 9.5 s. The 20 s that follow would hold another whole delivery, which
// would show as 80 petrol and 420 coins.
TEST_P(TruckTapAgainTest, should_deliver_and_credit_once) {
    GasTruckManager_Gas& truck = OrderAndWaitAtTank();
    truck.StartFilling();
    runFor(GetParam());
    truck.StartFilling();
    runFor(20);
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), kPetrol + kOrder);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), kCoins - 2 * kOrder);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), kRp + 30);
    EXPECT_FALSE(GaugeShown());
}

INSTANTIATE_TEST_SUITE_P(Moments, TruckTapAgainTest, ::testing::Values(1.0, 8.0));

// The computer's button list with the four task buttons alone, or with a fifth.
class TruckEndOfRoadTest : public TruckTest, public ::testing::WithParamInterface<int> {};

// A truck starting at z 28 on a two-point route skips the tank and soon meets the end trigger.
// With five buttons the last becomes usable on removal; with four, the removal has to cope with a
// list that has no fifth entry.
TEST_P(TruckEndOfRoadTest, should_be_removed_and_free_a_fifth_button_only) {
    const int buttons = GetParam();
    MakeComputerButtons(buttons);
    GameObject& exit = make("ExitRoute");
    for (float z : {28.0f, 45.0f})
        make("ExitWaypoint", &exit.transform()).transform().setPosition({0, 0, z});
    GameObject& made = Instantiate(FuelTruck(&exit.transform()), {0, 0, 28}, Quat(1, 0, 0, 0));
    // The reference turns empty once the truck is destroyed, which is how the removal is seen;
    // `made` must not be used after that.
    Ref<GameObject> truck = &made;
    ASSERT_GE(RunUntil([&] { return !truck; }, 10), 0) << "never removed";
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(ButtonUsable(i)) << "button " << i;
    if (buttons == 5) {
        EXPECT_TRUE(ButtonUsable(4));
    }
}

INSTANTIATE_TEST_SUITE_P(ButtonLists, TruckEndOfRoadTest, ::testing::Values(4, 5));

// The truck on the station's own road, from its spawn point on the road to
// the tank on the north side and out to the road's end.
class StationTruckTest : public StationTest {
  protected:
    // The preferences are written before start(), so the scene comes up with its opening tasks
    // already done.
    StationTruckTest() {
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask}) {
            Prefs::SetInt(key, 1);
        }
        // No customer cars on the road.
        Prefs::SetInt(Keys::Handle, 0);
        start();
    }

    // The end of the tank's hose that the truck's valve is coupled to.
    Vec3 HoseEndAtTheTruck(const Vec3& truck) {
        const Transform& hose = object("Pipe").transform();
        // A cylinder's axis is its local y; its scale there is half its length.
        const Vec3 half = hose.rotation() * Vec3(0, hose.localScale().y, 0);
        const Vec3 a = hose.position() + half, b = hose.position() - half;
        // Which end of the cylinder faces the truck depends on how the hose is turned, so the
        // nearer end is taken.
        return glm::distance(a, truck) < glm::distance(b, truck) ? a : b;
    }
};

TEST_F(StationTruckTest, should_stand_with_its_valve_at_the_hose_and_leave_the_road_at_its_end) {
    const Transform& spawn = object("TruckSpawnPos").transform();
    GameObject& made = Instantiate(FuelTruck(&object("TruckRoute").transform()), spawn.position(),
                                   spawn.rotation());
    Ref<GameObject> alive = &made;
    auto& truck = *made.GetComponent<GasTruckManager_Gas>();
    // Ninety seconds of game time bound the drive, so a truck that gets stuck fails with its
    // position printed instead of looping on.
    const double limit = Time::timeAsDouble() + 90;
    while (!truck.HasReachedTank() && Time::timeAsDouble() < limit)
        runFor(0.1);
    ASSERT_TRUE(truck.HasReachedTank()) << "the truck stopped at " << made.transform().position().x
                                        << ", " << made.transform().position().z;
    runFor(3);
    ASSERT_FLOAT_EQ(made.GetComponent<RouteFollower>()->currentSpeed(), 0);
    const Vec3 valve = made.transform().Find("TankValve")->position();
    const Vec3 hoseEnd = HoseEndAtTheTruck(made.transform().position());
    // Height is left out: the valve has to be within half a metre of the hose's end along x and
    // along z.
    EXPECT_NEAR(valve.x, hoseEnd.x, 0.5f);
    EXPECT_NEAR(valve.z, hoseEnd.z, 0.5f);

    truck.StartFilling();
    // Ten seconds cover the 7.5 s of filling and the 2 s pause, so the truck is already leaving
    // when the wait for its removal begins.
    runFor(10);
    const double gone = Time::timeAsDouble() + 60;
    while (alive && Time::timeAsDouble() < gone)
        runFor(0.1);
    EXPECT_FALSE(alive) << "never removed at the road's end";
}

}  // namespace
}  // namespace rs::testing
