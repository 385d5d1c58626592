// The car wash on the real station: buying it at the spot by its doors, the
// doors, and washing a car with the water gun, the way a player does it —
// standing by the car, looking along its side with the water on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "forecourt/CarManager_Gas.h"
#include "forecourt/CarSpawnHandler_Gas.h"
#include "forecourt/CarWashhandler_Gas.h"
#include "forecourt/GasStationManager_Gas.h"
#include "forecourt/WaterModeUnlockHandler_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/game_stats.h"
#include "frame/pref_keys.h"
#include "platform/painting/paint_sphere.h"
#include "platform/physics/collider.h"
#include "platform/physics/queries.h"
#include "platform/player/first_person_controller.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/car_wash.h"
#include "scenes/station/station_scene.h"
#include "scenes/templates/cars.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

// Where a wash car stands in the bay, facing up the lane.
constexpr Vec3 kBayStand{83.5f, 0, 130.5f};
// East of the lane, looking at the right side of a car in the bay.
constexpr Vec3 kBesideCar{86.6f, 0.05f, 130.5f};
constexpr Vec3 kByTheTank{80.5f, 0.05f, 133.5f};
constexpr int kPrice = station::kCarWashPrice;

class CarWashTest : public StationTest {
  protected:
    // The task chain done and the station switched off, so no car comes
    // unless a test sends one.
    void open(int level, int coins, bool unlocked) {
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask}) {
            Prefs::SetInt(key, 1);
        }
        Prefs::SetInt(Keys::Handle, 0);
        Prefs::SetInt(Keys::FirstTimeCoin, 1);  // no starting coins for an empty purse
        Prefs::SetInt(Keys::Level, level);
        Prefs::SetInt(Keys::Coins, coins);
        Prefs::SetInt(Keys::Rp, 0);
        Prefs::SetInt(Keys::WaterModeUnlock, unlocked ? 1 : 0);
        start();
    }

    FirstPersonController& body() {
        return *object("Player").GetComponent<FirstPersonController>();
    }
    void standAt(Vec3 at) {
        object("Player").transform().setPosition(at);
        Physics::SyncTransforms();
        runFor(0.1);
    }
    void look(Vec3 at) {
        body().LookAt(at);
        runFrames(2);
    }

    // Stands on the purchase spot and waits for the offer to grow in.
    void standOnTheOffer() {
        standAt(object("UnlockTrigeer").transform().position() - Vec3(0, 0.95f, 0));
        runFor(0.6);
    }

    float gauge() { return object("FillImg").GetComponent<Image>()->fillAmount(); }
    CarWashhandler_Gas& wash() { return *CarWashhandler_Gas::instance; }
    PlayerRaycastManager_Gas& hands() { return *PlayerRaycastManager_Gas::instance; }

    // A wash car put straight into the bay; its driver is out a second later.
    CarManager_Gas& washCarInTheBay(float patience = 30) {
        GasStationManager_Gas::instance->CarTimeToWait = patience;
        GameObject& car = Instantiate(WashCar(0), kBayStand, Quat(1, 0, 0, 0));
        runFor(1.3);
        return *car.GetComponent<CarManager_Gas>();
    }

    void takeTheGunAndOpenTheWater() {
        standAt(kByTheTank);
        look(object("WaterTank").GetComponent<Collider>()->bounds().center);
        tap("WaterGunBtn");
        ASSERT_TRUE(hands().WaterGunPick);
        tap("WaterButton");
        ASSERT_TRUE(wash().isWashing());
    }

    // Runs the water along one side of the car (+1 its right, -1 its left),
    // front to back, in rows, from three metres out, until `done` holds or
    // the side has been covered `passes` times.
    template <class Done>
    void sprayAlongTheSide(CarManager_Gas& car, float side, Done done, int passes = 1) {
        const Vec3 middle = car.transform().position();
        standAt(middle + Vec3(side * 3.1f, 0.05f, 0));
        for (int pass = 0; pass < passes; ++pass) {
            for (float y : {0.6f, 0.9f, 1.2f}) {
                for (float z = 2.1f; z >= -2.1f; z -= 0.3f) {
                    look(middle + Vec3(side * 0.95f, y, z));
                    if (done())
                        return;
                }
            }
        }
    }
    // Both sides, right then left, as a player walking round the car does.
    template <class Done>
    void sprayRoundTheCar(CarManager_Gas& car, Done done) {
        sprayAlongTheSide(car, 1, done);
        if (!done())
            sprayAlongTheSide(car, -1, done);
    }
};

TEST_F(CarWashTest, the_offer_spot_shows_once_the_tasks_are_done_until_the_wash_is_bought) {
    open(10, 5000, false);
    EXPECT_TRUE(shown("UnlockTrigeer"));
    EXPECT_FALSE(shown("UnLockPanne"));
    standOnTheOffer();
    EXPECT_TRUE(shown("UnLockPanne"));
    EXPECT_EQ(object("UnLockPanne").transform().localScale(), Vec3(1));
    tap("NoBtn");
    runFor(0.6);
    EXPECT_FALSE(shown("UnLockPanne"));
    EXPECT_EQ(Prefs::GetInt(Keys::WaterModeUnlock), 0);
}

struct PurchaseCase {
    const char* name;
    int level;
    int coins;
    bool freeWash;
    bool bought;
    int coinsAfter;
};

class CarWashPurchaseTest : public CarWashTest,
                            public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(CarWashPurchaseTest, the_buy_button_needs_level_10_and_the_price) {
    const PurchaseCase& c = GetParam();
    open(c.level, c.coins, false);
    WaterModeUnlockHandler_Gas::instance->UnlockWash = c.freeWash;
    standOnTheOffer();
    tap("BuyBtn");
    EXPECT_EQ(Prefs::GetInt(Keys::WaterModeUnlock), c.bought ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), c.coinsAfter);
    EXPECT_EQ(shown("UnlockTrigeer"), !c.bought);
    EXPECT_EQ(shown("UnLockPanne"), !c.bought) << "a refusal leaves the offer open, silently";
    EXPECT_EQ(shown("CongrautalotioNpANNEL"), c.bought);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarWashPurchaseTest,
    ::testing::Values(PurchaseCase{"level_9_with_plenty", 9, 5000, false, false, 5000},
                      PurchaseCase{"level_10_one_coin_short", 10, kPrice - 1, false, false,
                                   kPrice - 1},
                      PurchaseCase{"level_10_with_the_price", 10, kPrice, false, true, 0},
                      PurchaseCase{"level_12_with_more", 12, 3000, false, true, 3000 - kPrice},
                      PurchaseCase{"given_away_by_the_scene", 0, 0, true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarWashTest, buying_swings_the_doors_open_over_two_seconds_once) {
    open(10, 2 * kPrice + 500, false);
    Transform& left = object("WashDoorLeft").transform();
    Transform& right = object("WashDoorRight").transform();
    standOnTheOffer();
    tap("BuyBtn");
    runFor(1);
    EXPECT_GT(left.localEulerAngles().y, 5);
    EXPECT_LT(left.localEulerAngles().y, 85);
    runFor(1.1);
    EXPECT_NEAR(left.localEulerAngles().y, 90, 0.1f);
    EXPECT_NEAR(right.localEulerAngles().y, 270, 0.1f);
    EXPECT_TRUE(shown("CongrautalotioNpANNEL"));
    runFor(0.5);
    EXPECT_FALSE(shown("CongrautalotioNpANNEL")) << "gone 2.5 s after the purchase";

    // A second tap (say from a stale panel) takes nothing more.
    WaterModeUnlockHandler_Gas::instance->Unlock();
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), kPrice + 500);
}

TEST_F(CarWashTest, after_the_purchase_a_restart_opens_the_doors_at_once_and_hides_the_spot) {
    open(10, 0, true);
    runFor(0.15);
    EXPECT_NEAR(object("WashDoorLeft").transform().localEulerAngles().y, 90, 0.1f);
    EXPECT_NEAR(object("WashDoorRight").transform().localEulerAngles().y, 270, 0.1f);
    EXPECT_FALSE(shown("UnlockTrigeer"));
}

TEST_F(CarWashTest, the_water_button_turns_the_spray_on_and_off) {
    open(10, 0, true);
    takeTheGunAndOpenTheWater();
    EXPECT_TRUE(shown("WaterParicel"));
    EXPECT_EQ(text("WaterButtonLabel"), "ON");
    tap("WaterButton");
    EXPECT_FALSE(wash().isWashing());
    EXPECT_FALSE(shown("WaterParicel"));
    EXPECT_EQ(text("WaterButtonLabel"), "OFF");
}

// How far `point` lies from the segment between `from` and `to`.
float OffTheLine(Vec3 point, Vec3 from, Vec3 to) {
    const Vec3 along = to - from;
    const float share =
        std::clamp(glm::dot(point - from, along) / glm::dot(along, along), 0.f, 1.f);
    return glm::distance(point, from + along * share);
}

// The jet the player sees: from the gun's tip to where the water lands, with
// its drops running down it, a splash only where it lands on something, and
// nothing once the water is off.
TEST_F(CarWashTest, the_jet_runs_from_the_gun_to_where_the_water_lands_while_it_is_on) {
    open(10, 0, true);
    CarManager_Gas& car = washCarInTheBay();
    takeTheGunAndOpenTheWater();
    const Vec3 middle = car.transform().position();
    standAt(middle + Vec3(3.1f, 0.05f, 0));
    const Vec3 aimedAt = middle + Vec3(0.95f, 0.9f, 0);
    look(aimedAt);

    ASSERT_TRUE(shown("WaterStream"));
    ASSERT_TRUE(shown("WaterSplash"));
    const Vec3 landing = object("WaterSplash").transform().position();
    EXPECT_LT(glm::distance(landing, aimedAt), 0.6f) << "the splash is where the player aims";
    Transform& stream = object("WaterStream").transform();
    const Vec3 reach = stream.up() * stream.lossyScale().y;
    const Vec3 tip = stream.position() - reach, end = stream.position() + reach;
    EXPECT_LT(glm::distance(end, landing), 0.01f) << "the stream stops where the water lands";
    EXPECT_LT(glm::distance(tip, object("waterGun").transform().position()), 0.4f);
    const Vec3 dropBefore = object("WaterDrop0").transform().position();
    runFrames(1);
    EXPECT_GT(glm::distance(object("WaterDrop0").transform().position(), dropBefore), 0.05f)
        << "the drops run";
    for (int i = 0; i < 10; ++i) {
        EXPECT_LT(
            OffTheLine(object("WaterDrop" + std::to_string(i)).transform().position(), tip, end),
            0.01f);
    }

    look(middle + Vec3(3, 40, 0));
    EXPECT_FALSE(shown("WaterSplash")) << "water into the sky lands on nothing";
    EXPECT_TRUE(shown("WaterStream"));

    tap("WaterButton");
    EXPECT_FALSE(shown("WaterStream"));
    EXPECT_FALSE(shown("WaterDrop0"));
}

TEST_F(CarWashTest, putting_the_gun_back_turns_the_water_off) {
    open(10, 0, true);
    takeTheGunAndOpenTheWater();
    look(object("WaterTank").GetComponent<Collider>()->bounds().center);
    tap("WaterGunBtn");
    EXPECT_FALSE(hands().WaterGunPick);
    EXPECT_FALSE(wash().isWashing());
    EXPECT_EQ(text("WaterButtonLabel"), "OFF");
}

// The whole road: the car wash bought, a wash customer sent by the spawner,
// washed clean, paid once, and gone.
TEST_F(CarWashTest, a_wash_car_comes_is_washed_to_092_pays_once_and_drives_away) {
    open(10, kPrice + 100, false);
    standOnTheOffer();
    tap("BuyBtn");
    ASSERT_EQ(Prefs::GetInt(Keys::WaterModeUnlock), 1);
    runFor(2.2);
    const int coins = Prefs::GetInt(Keys::Coins);

    // The wash customer comes when no fuel customer is due.
    standAt(kByTheTank);
    CarSpawnHandler_Gas& spawner = *CarSpawnHandler_Gas::instance;
    spawner.ActiveCars = 1;
    Prefs::SetInt(Keys::Handle, 1);
    spawner.SpawnCar();
    runFrames(2);
    ASSERT_EQ(spawner.ActiveWashCars, 1);
    while (text("TaskText") != "Car For Wash Is Arrive Go And Wash" && Time::timeAsDouble() < 120) {
        runFor(0.5);
    }
    ASSERT_EQ(text("TaskText"), "Car For Wash Is Arrive Go And Wash");
    EXPECT_TRUE(shown("WashCarWaitingImg"));
    std::vector<CarManager_Gas*> cars = FindObjectsOfType<CarManager_Gas>();
    ASSERT_EQ(cars.size(), 1u);
    CarManager_Gas& car = *cars.front();
    ASSERT_TRUE(car.WashingCar);
    // The driver gets out a second after the car stands in the bay.
    for (int i = 0; i < 10 && !car.IsWaiting(); ++i)
        runFor(0.5);
    ASSERT_TRUE(car.IsWaiting());

    const int washed = GameStats::Get(GameStats::CarsWashed);
    takeTheGunAndOpenTheWater();
    float patience = -1;
    sprayRoundTheCar(car, [&] {
        if (patience < 0 && !shown("WashCarWaitingImg"))
            patience = car.TimeToWait;  // the first contact stops the countdown
        return !wash().isWashing();
    });
    ASSERT_FALSE(wash().isWashing()) << "the wash never finished; gauge " << gauge();
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), coins + 30);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 20);
    EXPECT_FLOAT_EQ(car.TimeToWait, patience) << "no patience lost while washing";
    EXPECT_FALSE(hands().WaterGunPick) << "the gun went back by itself";
    EXPECT_FALSE(shown("WashCanvas"));
    EXPECT_FALSE(car.Gasstationstop);
    EXPECT_EQ(spawner.ActiveWashCars, 0);
    EXPECT_EQ(car.outcome(), CarManager_Gas::Visit::Served);
    EXPECT_EQ(GameStats::Get(GameStats::CarsWashed), washed + 1);

    // More water on the washed car, before it has gone, pays nothing more.
    takeTheGunAndOpenTheWater();
    sprayRoundTheCar(car, [] { return false; });
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), coins + 30);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 20);
    EXPECT_EQ(GameStats::Get(GameStats::CarsWashed), washed + 1) << "one car, one outcome";

    Ref<CarManager_Gas> leaving = &car;
    runFor(15.5);
    EXPECT_FALSE(leaving) << "the washed car is removed within 15 s";
}

TEST_F(CarWashTest, spraying_a_fuel_car_does_nothing_to_it) {
    open(10, 0, true);
    GasStationManager_Gas::instance->CarTimeToWait = 30;
    GameObject& fuelCar = Instantiate(FuelCar(1), kBayStand, Quat(1, 0, 0, 0));
    CarManager_Gas& car = *fuelCar.GetComponent<CarManager_Gas>();
    car.TimeToWait = 20;
    // Counting down as if it waited at the pump.
    car.StartRoutine([](CarManager_Gas* self) -> Routine {
        for (;;) {
            co_await Wait(1);
            self->TimeToWait -= 1;
        }
    }(&car));
    takeTheGunAndOpenTheWater();
    const float gaugeBefore = gauge();
    sprayAlongTheSide(car, 1, [] { return false; });
    EXPECT_LT(car.TimeToWait, 20) << "its patience still runs";
    EXPECT_FALSE(wash().WashCar);
    EXPECT_TRUE(wash().isWashing());
    EXPECT_FLOAT_EQ(gauge(), gaugeBefore);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 0);
}

TEST_F(CarWashTest, a_car_whose_patience_ran_out_is_sprayed_but_never_paid_for) {
    open(10, 0, true);
    CarManager_Gas& car = washCarInTheBay(2);
    runFor(3.5);
    ASSERT_EQ(text("TaskText"), "Car Has Left U");
    takeTheGunAndOpenTheWater();
    sprayRoundTheCar(car, [] { return false; });
    EXPECT_GE(gauge(), CarWashhandler_Gas::kWashDone) << "the water still cleans it";
    EXPECT_TRUE(wash().isWashing());
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 0);
}

TEST_F(CarWashTest, door_mud_washes_off_in_pairs_and_adds_to_the_gauge) {
    open(10, 0, true);
    CarManager_Gas& car = washCarInTheBay();
    takeTheGunAndOpenTheWater();
    standAt(kBesideCar);
    const Collider& mud = *object("RightDoorMud").GetComponent<Collider>();
    const float before = gauge();
    look(mud.bounds().center);
    runFrames(2);
    EXPECT_FALSE(shown("RightDoorMud"));
    EXPECT_FALSE(shown("RightRearMud")) << "its twin on the same side goes with it";
    EXPECT_EQ(object("RightDoorMud").tag(), "Untagged");
    EXPECT_TRUE(shown("LeftDoorMud")) << "the other side keeps its mud";
    EXPECT_GE(gauge(), before + CarWashhandler_Gas::kDoorDirtShare - 1e-4f);
    EXPECT_TRUE(car.IsWaiting());
}

// With the gauge full enough from water that landed off the body, the wash
// waits for the water to be on the body, and ends in that frame.
TEST_F(CarWashTest, a_full_gauge_completes_only_in_the_frame_the_water_is_on_the_body) {
    open(10, 0, true);
    CarManager_Gas& car = washCarInTheBay();
    takeTheGunAndOpenTheWater();
    standAt(kBesideCar);
    look(kBesideCar + Vec3(0, 1.6f, 3));  // along the hall, past the car
    // Water that landed on the car while the aim was elsewhere: the whole body.
    auto& brush = *object("WaterParicel").GetComponent<PaintSphere>();
    for (float x = -1; x <= 1; x += 0.3f)
        for (float z = -2.4f; z <= 2.4f; z += 0.3f)
            for (float y = 0.3f; y <= 1.3f; y += 0.3f)
                brush.PaintAt(car.transform().position() + Vec3(x, y, z));
    runFor(1);
    ASSERT_GE(gauge(), CarWashhandler_Gas::kWashDone);
    EXPECT_TRUE(wash().isWashing()) << "not done while the water misses the car";

    body().LookAt(car.transform().position() + Vec3(0.95f, 0.9f, -1.8f));
    runFrames(1);
    EXPECT_FALSE(wash().isWashing());
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 30);
    EXPECT_FLOAT_EQ(gauge(), 0);
}

}  // namespace
}  // namespace rs
