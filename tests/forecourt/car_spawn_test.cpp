/*
 * Checks when the spawner sends fuel and wash cars, using bare cars that carry nothing but their
 * manager. The fixture gives it one template of each kind; the tests then set store keys, call
 * SpawnCar, let game time pass and count the cars that exist by their WashingCar flag.
 */
#include <gtest/gtest.h>

#include "forecourt/CarManager_Gas.h"
#include "forecourt/CarSpawnHandler_Gas.h"
#include "frame/pref_keys.h"
#include "platform/prefs.h"
#include "support/engine_test.h"

namespace rs::testing {
namespace {

GameObject& BareCar(bool washing) {
    GameObject& car = GameObject::Create(washing ? "WashCar" : "FuelCar");
    car.AddComponent<CarManager_Gas>().WashingCar = washing;
    return car;
}

class CarSpawnTest : public EngineTest {
  protected:
    CarSpawnTest() {
        Engine::BuildScope build;
        spawner = &make("CarSpawner").AddComponent<CarSpawnHandler_Gas>();
        spawner->Cars = {[]() -> GameObject& { return BareCar(false); }};
        spawner->WashCars = {[]() -> GameObject& { return BareCar(true); }};
        spawner->Pos = &make("Pos").transform();
    }

    int cars(bool washing) {
        int count = 0;
        for (CarManager_Gas* car : FindObjectsOfType<CarManager_Gas>())
            count += car->WashingCar == washing ? 1 : 0;
        return count;
    }

    CarSpawnHandler_Gas* spawner = nullptr;
};

TEST_F(CarSpawnTest, should_send_no_car_while_the_station_is_off_and_one_soon_after_it_is_on) {
    runFrames(1);
    spawner->SpawnCar();
    runFor(10);
    EXPECT_EQ(cars(false), 0);
    // SpawnCar is not called again: the call made while the station was off must notice the key by
    // itself, within 1.05 seconds.
    Prefs::SetInt(Keys::Handle, 1);
    runFor(1.05);
    EXPECT_EQ(cars(false), 1);
    EXPECT_EQ(spawner->ActiveCars, 1);
}

TEST_F(CarSpawnTest, should_leave_40_seconds_between_cars_even_when_the_first_has_gone) {
    Prefs::SetInt(Keys::Handle, 1);
    runFrames(1);
    spawner->SpawnCar();
    spawner->SpawnCar();  // the switch flipped twice: two copies share the limits
    runFrames(1);
    ASSERT_EQ(cars(false), 1);
    // With the count cleared, the time gap alone holds the second car back: still one car after
    // 39.5 seconds, two after 41.1.
    spawner->ActiveCars = 0;  // as if the car had reached the end already
    runFor(39.5);
    EXPECT_EQ(cars(false), 1);
    runFor(1.6);
    EXPECT_EQ(cars(false), 2);
}

TEST_F(CarSpawnTest, should_send_a_wash_car_only_when_unlocked_and_on_a_later_pass) {
    Prefs::SetInt(Keys::Handle, 1);
    runFrames(1);
    spawner->SpawnCar();
    // Longer than the 40 second gap, so the lock and not the timing explains the missing wash car.
    // The first fuel car stays counted in ActiveCars, and no second one joins it in the 85 seconds
    // of this test.
    runFor(45);
    EXPECT_EQ(cars(true), 0) << "the car wash is locked";
    Prefs::SetInt(Keys::WaterModeUnlock, 1);
    runFor(40);
    EXPECT_EQ(cars(false), 1);
    EXPECT_EQ(cars(true), 1);
    EXPECT_EQ(spawner->ActiveWashCars, 1);
}

}  // namespace
}  // namespace rs::testing
