// Every car the pump loses puts one line in the HUD's feed, saying why in
// plain words, and is counted under its cause; the feed itself keeps the
// newest few lines for a while.

#include <gtest/gtest.h>

#include "forecourt_fixture.h"
#include "frame/game_stats.h"
#include "frame/lost_customers.h"
#include "support/lost_customer_feed.h"

namespace rs::testing {
namespace {

// Each Loss row drives one run of the parameterised test. The fixture clears the loss counts, then
// the test parks a car at the pump with the row's petrol, may press fill and refuse the offer,
// waits out the car's patience and compares the feed and the counts with the row. The last test
// works on the feed alone and follows its lines as newer ones push them down and time takes them
// away.
struct Loss {
    const char* name;
    int petrol;
    bool askForFuel;  // the player presses fill, and the tank is short or not
    bool refuse;      // the player turns the short tank's offer down
    const char* line;
    const char* who;
    const char* cause;
};

void PrintTo(const Loss& loss, std::ostream* out) {
    *out << loss.name;
}

class CarLosses : public ForecourtTest, public ::testing::WithParamInterface<Loss> {
  protected:
    void SetUp() override {
        ForecourtTest::SetUp();
        GameStats::Reset();
    }
};

TEST_P(CarLosses, one_feed_line_with_its_reason_and_one_count_under_its_cause) {
    const Loss& loss = GetParam();
    WhyTheyLeftFeed& feed = MakeLostCustomerFeed();
    Prefs::SetInt(Keys::Petrol, loss.petrol);
    CarManager_Gas& car = PlaceCar({0, 0, kBayZ});
    ASSERT_GE(RunUntil([&] { return car.IsWaiting(); }), 0);
    // The order of four units against 3 in the tank gives the row's "short by 1 unit"; against 1
    // it gives "short by 3 units".
    if (loss.askForFuel) {
        SeedOrder(2);  // four units
        pump->FillPetroll();
    }
    if (loss.refuse) {
        runFrames(1);
        pump->NoThanks();
    }
    // The refused car waits this long too, so a second line for the same car would show up. The
    // wait has to stay below the feed's kShownSeconds, as that car's line goes up at the start of
    // it.
    runFor(kPatience + 3);
    EXPECT_EQ(feed.Shown(), std::vector<std::string>{loss.line});
    EXPECT_EQ(CustomerLosses(loss.who, loss.cause), 1);
    int all = 0;
    for (const auto& [who, causes] : CustomerLosses())
        for (const auto& [cause, count] : causes)
            all += count;
    EXPECT_EQ(all, 1) << "one loss, counted once";
}

INSTANTIATE_TEST_SUITE_P(Cars, CarLosses,
                         ::testing::Values(Loss{"nobody_came", 100, false, false,
                                                "Car left after 4 s: no one at the pump",
                                                LostCustomer::Car, LossCause::NoOneAtPump},
                                           Loss{"the_short_tank_offer_was_left_open", 3, true,
                                                false, "Car left after 4 s: tank short by 1 unit",
                                                LostCustomer::Car, LossCause::TankShort},
                                           Loss{"the_player_refused_it", 1, true, true,
                                                "Car refused: tank short by 3 units",
                                                LostCustomer::RefusedCar, LossCause::TankShort}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForecourtTest, the_feed_keeps_the_newest_lines_on_top_for_eight_seconds) {
    WhyTheyLeftFeed& feed = MakeLostCustomerFeed();
    for (const char* line : {"one", "two", "three", "four"}) {
        feed.Show(line);
        runFor(1);
    }
    EXPECT_EQ(feed.Shown(), (std::vector<std::string>{"four", "three", "two"}));
    EXPECT_TRUE(feed.Lines[0]->transform().parent()->gameObject().activeSelf());
    // The lines went up at 0, 1, 2 and 3 s and it is now 4 s. At 8 s each, 5.5 s more makes it 9.5
    // s: "two" ran out at 9, "three" has until 10 and "four" until 11.
    runFor(WhyTheyLeftFeed::kShownSeconds - 2.5);
    EXPECT_EQ(feed.Shown(), (std::vector<std::string>{"four", "three"}));
    EXPECT_FALSE(feed.Lines[2]->transform().parent()->gameObject().activeSelf());
    runFor(2);
    EXPECT_TRUE(feed.Shown().empty());
}

}  // namespace
}  // namespace rs::testing
