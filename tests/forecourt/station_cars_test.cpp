// Customer cars on the real station: they come only while the station is
// switched on, one at a time and at least 40 s apart, and stand clear of a
// player in their way.

#include <gtest/gtest.h>

#include "forecourt/CarManager_Gas.h"
#include "frame/game_stats.h"
#include "frame/pref_keys.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/route_follower.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

class StationCarsTest : public StationTest {
  protected:
    void openWithSwitch(int handle) {
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask}) {
            Prefs::SetInt(key, 1);
        }
        Prefs::SetInt(Keys::Handle, handle);
        GameStats::Reset();
        start();
    }
    int spawned() const { return GameStats::Get(GameStats::CarsSpawned); }
};

TEST_F(StationCarsTest, no_car_comes_while_the_station_is_switched_off) {
    openWithSwitch(0);
    runFor(90);
    EXPECT_EQ(spawned(), 0);
    EXPECT_TRUE(FindObjectsOfType<CarManager_Gas>().empty());
}

TEST_F(StationCarsTest, cars_come_one_at_a_time_at_least_40_seconds_apart) {
    openWithSwitch(1);
    runFor(1);
    ASSERT_EQ(spawned(), 1);
    double firstAt = Time::timeAsDouble();
    // Wait for the second car, which cannot come while the first is on the road.
    while (spawned() < 2 && Time::timeAsDouble() < 300) {
        EXPECT_LE(FindObjectsOfType<CarManager_Gas>().size(), 1u);
        runFor(0.5);
    }
    ASSERT_EQ(spawned(), 2);
    EXPECT_GE(Time::timeAsDouble() - firstAt, 40.0);
}

TEST_F(StationCarsTest, a_car_at_full_speed_stands_clear_of_the_player_on_the_road) {
    openWithSwitch(1);
    runFor(1);
    std::vector<CarManager_Gas*> cars = FindObjectsOfType<CarManager_Gas>();
    ASSERT_EQ(cars.size(), 1u);
    Transform& car = cars.front()->transform();
    // On the long straight of the road, where the car has reached its speed.
    Transform& player = object("Player").transform();
    const Vec3 standing{car.position().x, 0.05f, 20};
    player.setPosition(standing);
    Physics::SyncTransforms();
    auto& ai = *car.gameObject().GetComponent<RouteFollower>();
    while (car.position().z < 0 && Time::timeAsDouble() < 30)
        runFor(0.1);
    EXPECT_FLOAT_EQ(ai.currentSpeed(), ai.speed);
    runFor(5);
    EXPECT_FLOAT_EQ(ai.currentSpeed(), 0);
    const Bounds hull = car.Find("Body")->gameObject().GetComponent<BoxCollider>()->bounds();
    EXPECT_LT(hull.max().z, standing.z - 0.3f) << "the hull stops short of the player";

    player.setPosition(standing + Vec3(-6, 0, 0));
    Physics::SyncTransforms();
    runFor(2);
    EXPECT_GT(ai.currentSpeed(), 0) << "drives on once the player steps aside";
}

}  // namespace
}  // namespace rs
