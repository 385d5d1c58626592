/*
 * Drives the fuel pump through whole orders, with a car standing still in the bay and the order
 * size fixed through the shared random stream. A served order runs from FillPetroll to the panel,
 * then to PetrolbuttonDown, which fills it, and last to the payment and the points. The other
 * tests cover a stock that just suffices, a stock that is short, and the two ways out of that: the
 * video or a refusal. Results are read from the prefs and the panel's widgets.
 */
#include <gtest/gtest.h>

#include "forecourt_fixture.h"
#include "platform/format.h"

namespace rs::testing {
namespace {

// Grants every reward at once, as a video watched to the end does.
class WatchedToTheEnd : public MediationHandler {
  public:
    // Runs the callback before returning, so the caller can check the reward without running a
    // frame.
    void ShowRewardedVideo(std::function<void()> onReward) override { onReward(); }
};

class PumpTest : public ForecourtTest {
  protected:
    // A fuel car waiting in the bay, its driver out.
    CarManager_Gas& WaitingCar() {
        CarManager_Gas& car = PlaceCar({0, 0, kBayZ});
        // EXPECT, because gtest's ASSERT cannot be used in a function that returns a value.
        EXPECT_GE(RunUntil([&] { return car.IsWaiting(); }), 0);
        return car;
    }
};

class PumpOrderTest : public PumpTest, public ::testing::WithParamInterface<int> {};

TEST_P(PumpOrderTest, should_fill_and_pay_an_order_of_two_n_units) {
    const int n = GetParam();
    Prefs::SetInt(Keys::Coins, 0);
    CarManager_Gas& car = WaitingCar();
    // Seeded only once the car is waiting: another draw between here and FillPetroll would change
    // the order.
    SeedOrder(n);
    pump->FillPetroll();
    EXPECT_TRUE(icons->transform().GetChild(n - 1)->gameObject().activeSelf());
    runFrames(2);
    EXPECT_TRUE(car.pumpAnimation->activeSelf()) << "the nozzle goes in at once";
    EXPECT_FALSE(pipe->GetComponent<MeshRenderer>()->enabled);
    runFor(1);
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(pump->GasOrder->text(), ToString(2 * n) + "KG");
    EXPECT_EQ(pump->GasFilll->text(), "0.0kg");

    pump->PetrolbuttonDown();
    float last = -1;
    // Ends when two checks in a row see the same value, so the elapsed time is the filling time:
    // about 6 seconds for n = 3, one unit a second. Starting at -1 keeps the first check from
    // passing as no change.
    const double held = RunUntil([&] {
        const bool still = pump->FillImageValue != last;
        last = pump->FillImageValue;
        return !still;
    });
    EXPECT_NEAR(held, 2 * n, 0.05);
    EXPECT_EQ(pump->GasFilll->text(), Format("{0:0.0}", 2 * n) + "KG");

    runFor(1.02);
    EXPECT_TRUE(coinBg->activeSelf());
    // For n = 3 the text reads $18, the stock falls from 100 to 94 and the coins rise from 0 to
    // 24.
    EXPECT_EQ(coinText->text(), "$" + ToString(6 * n));
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), 100 - 2 * n);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 8 * n);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 50) << "the points come with the coins' flight";
    EXPECT_FALSE(panel->activeSelf());
    runFor(1);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 70);
    EXPECT_FALSE(coinBg->activeSelf());
    EXPECT_EQ(Prefs::GetInt(Keys::FirstTimeCar), 1);

    runFor(kPatience + 5);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 8 * n) << "paid once";
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 70) << "a served car's patience no longer runs";
    EXPECT_TRUE(DriverFlag(car, "Drive"));
}

INSTANTIATE_TEST_SUITE_P(Orders, PumpOrderTest, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(PumpTest, should_fill_an_order_equal_to_the_stock_down_to_zero) {
    // Two steps make an order of 4 units, exactly the stock, so equality must count as enough.
    Prefs::SetInt(Keys::Petrol, 4);
    WaitingCar();
    SeedOrder(2);
    pump->FillPetroll();
    runFor(1.05);
    ASSERT_TRUE(panel->activeSelf());
    pump->PetrolbuttonDown();
    runFor(6);
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), 0);
}

TEST_F(PumpTest, should_offer_a_video_when_the_tank_is_short_and_draw_anew_after_it) {
    // One unit less than the 4 that two steps ask for.
    Prefs::SetInt(Keys::Petrol, 3);
    CarManager_Gas& car = WaitingCar();
    SeedOrder(2);
    pump->FillPetroll();
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_EQ(taskText->text(), "Not Enough Gas.Order Gas From Computer");
    runFor(1.05);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(car.pumpAnimation->activeSelf());

    pump->WatchAd();  // no advertisement loaded: nothing happens
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), 3);
    EXPECT_TRUE(offer->activeSelf());

    make("Ads").AddComponent<WatchedToTheEnd>();
    GameObject& again = make("Pump2");
    auto& pump2 = again.AddComponent<GasStationManager_Gas>();
    pump2.RewardVideoPannel = offer;
    runFrames(1);  // the pump looks for the ad handler when it starts
    pump2.WatchAd();
    // The video brings 10 units on top of the 3 left.
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), 13);
    EXPECT_EQ(taskText->text(), "Fill The Gas");
    EXPECT_FALSE(offer->activeSelf());
}

struct Refusal {
    const char* name;
    bool patienceRunsOutFirst;
};

class PumpRefusalTest : public PumpTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PumpRefusalTest, should_cost_ten_points_once_when_the_player_says_no_thanks) {
    Prefs::SetInt(Keys::Petrol, 3);
    CarManager_Gas& car = WaitingCar();
    SeedOrder(2);
    pump->FillPetroll();
    if (GetParam().patienceRunsOutFirst)
        runFor(kPatience + 1.5);
    // In the second case the patience has already run out, yet the total must be the same single
    // charge, 50 down to 40.
    pump->NoThanks();
    runFrames(2);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_FALSE(carBadge->activeSelf());
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 40);
    EXPECT_TRUE(DriverFlag(car, "CarIn") || DriverFlag(car, "Drive"));
    runFor(kPatience + 3);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 40) << "never charged twice";
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), 3);
}

INSTANTIATE_TEST_SUITE_P(Refusals, PumpRefusalTest,
                         ::testing::Values(Refusal{"while_waiting", false},
                                           Refusal{"after_patience_ran_out", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rs::testing
