// Customer cars on the real station: they come only while the station is
// switched on, one at a time and at least 40 s apart, and stand clear of a
// player in their way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// Where the road bends into the bay the look-ahead box points off the road:
// the car still stands clear of a player on the lane it is about to sweep.
class PlayerOnTheLaneTest : public StationCarsTest {
  protected:
    Ref<CarManager_Gas> firstCar() {
        std::vector<CarManager_Gas*> cars = FindObjectsOfType<CarManager_Gas>();
        return cars.size() == 1 ? cars.front() : nullptr;
    }
    void standAt(Vec3 spot) {
        object("Player").transform().setPosition(spot);
        Physics::SyncTransforms();
    }
    // The nearest the car's hull comes to the player over `seconds`, on the ground.
    float closestOver(const Ref<CarManager_Gas>& car, double seconds) {
        float closest = 1e9f;
        const Vec3 p = object("Player").transform().position();
        for (double t = 0; t < seconds && car; t += 0.1) {
            runFor(0.1);
            const Bounds hull =
                car->transform().Find("Body")->gameObject().GetComponent<BoxCollider>()->bounds();
            const float dx = std::max({hull.min().x - p.x, p.x - hull.max().x, 0.0f});
            const float dz = std::max({hull.min().z - p.z, p.z - hull.max().z, 0.0f});
            closest = std::min(closest, std::hypot(dx, dz));
        }
        return closest;
    }
    static constexpr Vec3 kAside{95, 0.05f, 97};
};

TEST_F(PlayerOnTheLaneTest,
       a_car_coming_in_waits_for_the_player_where_the_road_bends_into_the_bay) {
    // In the bay where the car would stand, and on the bend's last leg into it.
    for (const Vec3 spot : {Vec3{83.5f, 0.05f, 96.5f}, Vec3{84.8f, 0.05f, 89.5f}}) {
        SCOPED_TRACE(spot.z);
        openWithSwitch(1);
        runFor(1);
        Ref<CarManager_Gas> car = firstCar();
        ASSERT_TRUE(car);
        standAt(spot);
        EXPECT_GT(closestOver(car, 30), 0.4f) << "the hull stays clear of the player";
        EXPECT_FALSE(car->IsWaiting()) << "no service stands short of the bay";

        standAt(kAside);
        EXPECT_GE(RunUntil([&] { return car->IsWaiting(); }, 20), 0)
            << "the car pulls in once the player steps aside";
    }
}

TEST_F(PlayerOnTheLaneTest, a_car_leaving_the_bay_waits_for_the_player_in_front_of_it) {
    openWithSwitch(1);
    runFor(1);
    Ref<CarManager_Gas> car = firstCar();
    ASSERT_TRUE(car);
    standAt(kAside);
    ASSERT_GE(RunUntil([&] { return car->IsWaiting(); }, 60), 0);
    // Right in front of the bumper, then the driver gets back in.
    const Vec3 front = car->transform().position() + car->transform().forward() * 3.5f;
    standAt({front.x, 0.05f, front.z});
    car->PlayerGetIn();
    EXPECT_GT(closestOver(car, 15), 0.4f);
    const Vec3 stood = car->transform().position();

    standAt(kAside);
    runFor(5);
    ASSERT_TRUE(car);
    EXPECT_GT(glm::distance(car->transform().position(), stood), 2) << "drives on once clear";
}

}  // namespace
}  // namespace rs
