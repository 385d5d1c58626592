/*
 * Follows a customer's car through its visit: arrival in the bay, the wait at the pump, leaving
 * when patience runs out and removal at the end of the road. The tests place a car in the bay or
 * drive it along a route, step time until a state is reached and then read the car, its driver,
 * the task text and the stored rating key. The last test sets something in the car's way and
 * checks that it halts and drives on.
 */
#include <gtest/gtest.h>

#include "forecourt_fixture.h"

namespace rs::testing {
namespace {

using CarVisitTest = ForecourtTest;

TEST_F(CarVisitTest, should_halt_in_the_bay_and_show_the_arrival) {
    CarManager_Gas& car = DriveCar({{0, 0, kBayZ}, {0, 0, 45}});
    // RunUntil gives the time taken, and the checks here read a negative result as the state never
    // being reached.
    ASSERT_GE(RunUntil([&] { return car.Gasstationstop; }), 0);
    EXPECT_EQ(taskText->text(), "Car Has Arrive Go and Fill GAS");
    EXPECT_TRUE(carBadge->activeSelf());
    EXPECT_FLOAT_EQ(badgeGauge->fillAmount(), 1);
    EXPECT_TRUE(car.TimerBG->activeSelf());
    EXPECT_TRUE(car.Driver->GetComponent<CarInOut_Gas>()->DealDone);
    EXPECT_EQ(trash->Trashindex, 1);
    EXPECT_FALSE(car.GetComponent<AudioSource>()->enabled());
    // It rolls on to the middle of the bay and brakes there; its driver gets out a second later.
    RouteFollower& ai = *car.GetComponent<RouteFollower>();
    ASSERT_GE(RunUntil([&] { return ai.currentSpeed() == 0; }), 0);
    EXPECT_NEAR(car.transform().position().z, kBayZ, 0.3);
    // A little over the driver's one second, so that the get-out is sure to have begun.
    runFor(1.1);
    EXPECT_TRUE(DriverFlag(car, "CarOut"));
    EXPECT_TRUE(car.CarPetrolFiller->activeSelf());
    // Waits on to show that the car stays put once its driver is out.
    runFor(3);
    EXPECT_FLOAT_EQ(ai.currentSpeed(), 0);
}

TEST_F(CarVisitTest, should_spawn_trash_on_every_second_arrival) {
    // Starts as if one arrival had been counted: the next takes the index from 1 back to 0,
    // whereas the first arrival in the test above leaves it at 1.
    trash->Trashindex = 1;
    PlaceCar({0, 0, kBayZ});
    runFrames(2);
    EXPECT_EQ(trash->Trashindex, 0);
}

TEST_F(CarVisitTest, should_leave_patience_plus_one_seconds_after_the_driver_got_out) {
    CarManager_Gas& car = PlaceCar({0, 0, kBayZ});
    // The measured time starts here, once the car is waiting, so the drive in and the getting out
    // are not part of it.
    ASSERT_GE(RunUntil([&] { return car.IsWaiting(); }), 0);
    const double left = RunUntil([&] { return taskText->text() == "Car Has Left U"; });
    EXPECT_NEAR(left, kPatience + 1, 0.05);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 40);
    EXPECT_FALSE(carBadge->activeSelf());
    EXPECT_FALSE(car.TimerBG->activeSelf());
    EXPECT_TRUE(DriverFlag(car, "CarIn"));
    runFor(3);
    EXPECT_TRUE(DriverFlag(car, "Drive")) << "the get-in clip ends by driving";
    // Read again after the get-in clip has ended, as a second charge on driving off would change
    // the value.
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 40) << "charged once";
}

// A wash customer that gives up gets its driver back in as a fuel car's does;
// that must not release the fuel car waiting at the pump.
TEST_F(CarVisitTest, a_wash_car_giving_up_leaves_the_fuel_car_at_the_pump_waiting) {
    CarManager_Gas& fuel = PlaceCar({0, 0, kBayZ});
    ASSERT_GE(RunUntil([&] { return fuel.IsWaiting(); }), 0);
    // Stands 30 units to the side, so that anything the fuel car does comes from the shared get-in
    // step and not from the two cars meeting.
    GameObject& washing = Instantiate(WashCar(0), {30, 0, 0}, Quat(1, 0, 0, 0));
    washing.GetComponent<CarManager_Gas>()->PlayerGetIn();
    runFor(0.5);
    EXPECT_TRUE(fuel.Gasstationstop) << "the fuel car still stands in its bay";
    // The gauge is compared with its own earlier value: a released car could keep its last fill,
    // so it has to go on falling.
    const float before = fuel.TimeFillImage->fillAmount();
    runFor(1.5);
    EXPECT_LT(fuel.TimeFillImage->fillAmount(), before) << "its patience gauge still runs";
    EXPECT_EQ(fuel.GetComponent<RouteFollower>()->mode, RouteMode::Hold);
}

TEST_F(CarVisitTest, should_drive_to_the_end_after_losing_patience_and_be_removed) {
    CarSpawnHandler_Gas& spawner = make("Spawner").AddComponent<CarSpawnHandler_Gas>();
    // The car is made by the test and not by the spawner, so it is counted by hand; its removal
    // must bring the count back to 0.
    spawner.ActiveCars = 1;
    CarManager_Gas& car = DriveCar({{0, 0, kBayZ}, {0, 0, 45}});
    // The reference turns empty when the car is destroyed, which lets the loop below wait for the
    // removal without touching a dead object.
    Ref<CarManager_Gas> alive = &car;
    ASSERT_GE(RunUntil([&] { return !alive; }, 40), 0);
    EXPECT_EQ(spawner.ActiveCars, 0);
}

struct Blocker {
    const char* tag;
    bool honks;
};

class CarHaltTest : public ForecourtTest, public ::testing::WithParamInterface<Blocker> {};

// The same halt is checked for both tags; what differs is the horn, which sounds for the player
// but not for another car.
TEST_P(CarHaltTest, should_halt_before_the_blocker_and_drive_on_when_it_goes) {
    GameObject& blocker = make("Blocker");
    blocker.setTag(GetParam().tag);
    blocker.transform().setPosition({0, 1, 9});
    // A trigger does not push back, so the car has to stop by noticing the blocker and not by
    // running into it.
    blocker.AddComponent<BoxCollider>().isTrigger = true;
    CarManager_Gas& car = DriveCar({{0, 0, kBayZ}, {0, 0, 45}});
    AudioSource& effects = *SoundManager_Gas::Instance()->_FGAudioSource;
    // Running out of time is a valid result here, as the car blocker expects silence.
    const bool honked = RunUntil([&] { return effects.isPlaying(); }, 4) >= 0;
    EXPECT_EQ(honked, GetParam().honks);
    runFor(4);
    const float stoppedAt = car.transform().position().z;
    const float frontBumper =
        car.transform().Find("Body")->gameObject().GetComponent<BoxCollider>()->bounds().max().z;
    // The blocker's centre is at z 9, so the bumper must end more than half a unit short of it.
    EXPECT_LT(frontBumper, 8.5f) << "stands before it touches the blocker";
    EXPECT_FLOAT_EQ(car.GetComponent<RouteFollower>()->currentSpeed(), 0);
    // Moved sideways out of the lane; within one second the car must be more than one unit further
    // on.
    blocker.transform().setPosition({30, 1, 9});
    runFor(1);
    EXPECT_GT(car.transform().position().z, stoppedAt + 1);
}

INSTANTIATE_TEST_SUITE_P(Blockers, CarHaltTest,
                         ::testing::Values(Blocker{"Car", false}, Blocker{"Player", true}));

}  // namespace
}  // namespace rs::testing
