// Customer cars on the real station: they come only while the station is
// switched on, one at a time and at least 40 s apart.

#include <gtest/gtest.h>

#include "forecourt/CarManager_Gas.h"
#include "frame/game_stats.h"
#include "frame/pref_keys.h"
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

}  // namespace
}  // namespace rs
