// The forecourt shop's walk-in customers: when they come, which shelf they
// browse, how they queue for the counter, and how they leave, served or not.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "forecourt/CustomerHandler_Gas.h"
#include "forecourt/CustomerSpawnHandler_Gas.h"
#include "frame/pref_keys.h"
#include "platform/prefs.h"
#include "shop_fixture.h"
#include "support/lost_customer_feed.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::ShopFloorTest;

// ---- Arrivals ----------------------------------------------------------------

// The spawner alone, with a stand-in model that never walks off, so only the
// spawner changes the count of customers.
class CustomerArrivals : public testing::EngineTest {
  protected:
    // Switched on and without litter is the state in which customers keep coming. The closed cases
    // overwrite these two prefs in the test body, after this constructor has run.
    CustomerArrivals() {
        Prefs::SetInt(Keys::Handle, 1);
        Prefs::SetInt(Keys::Trash, 0);
        Engine::BuildScope build;
        GameObject& entry = make("Entry");
        entry.transform().setPosition({3, 0, 4});
        spawner = &make("CustomerSpawner").AddComponent<CustomerSpawnHandler_Gas>();
        spawner->Customers = {[this]() -> GameObject& { return make("Visitor"); }};
        spawner->Pos = {&entry.transform()};
    }

    // Counts by name prefix because copies are numbered, as in "Visitor1". Nothing here removes a
    // visitor, so the result is the total that have come, not the number the spawner thinks are
    // present.
    int Visitors() const {
        int count = 0;
        for (GameObject* object : engine_->scenes().activeScene().allObjects())
            count += object->name().starts_with("Visitor") ? 1 : 0;
        return count;
    }
    void Start() { spawner->StartRoutine(spawner->SpawnCustomers()); }
    // What the litter pick-up does when the forecourt comes back under ten pieces.
    void Restart() {
        // Stopping first leaves only the new copy of the routine. A bare second Start() would
        // leave the old one waiting out its gap beside it.
        spawner->StopAllRoutines();
        Start();
    }
    int Running() const { return engine_->routines().RunningCount(*spawner); }

    CustomerSpawnHandler_Gas* spawner = nullptr;
};

TEST_F(CustomerArrivals,
       up_to_three_customers_come_60_seconds_apart_then_one_each_time_one_leaves) {
    Start();
    // No frame has run yet: starting the routine carries it as far as its first wait, and the
    // first visitor comes before that.
    EXPECT_EQ(Visitors(), 1) << "the first comes at once";
    EXPECT_EQ(GameObject::Find("Visitor1")->transform().position(), Vec3(3, 0, 4));
    // 59.9 s and then 0.2 s more bracket the 60 s mark from both sides, so a gap that is slightly
    // short fails as surely as one that is slightly long.
    runFor(59.9);
    EXPECT_EQ(Visitors(), 1);
    runFor(0.2);
    EXPECT_EQ(Visitors(), 2);
    EXPECT_NE(GameObject::Find("Visitor2"), nullptr) << "copies are numbered";
    runFor(60);
    EXPECT_EQ(Visitors(), 3);
    EXPECT_EQ(spawner->ActiveCustomers, 3);
    // Two further gaps long, so only the limit of three can be holding back a fourth visitor.
    runFor(120);
    EXPECT_EQ(Visitors(), 3) << "no fourth while three are in the scene";
    EXPECT_EQ(Running(), 1) << "the routine goes on polling";

    spawner->ActiveCustomers = 2;  // one walked out
    runFor(1.1);
    EXPECT_EQ(Visitors(), 4);
}

struct Closed {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* why;
    int trash;
    int handle;
};

class CustomerArrivalsClosed : public CustomerArrivals,
                               public ::testing::WithParamInterface<Closed> {};

TEST_P(CustomerArrivalsClosed, the_routine_ends_for_good_and_nobody_comes) {
    Prefs::SetInt(Keys::Trash, GetParam().trash);
    Prefs::SetInt(Keys::Handle, GetParam().handle);
    Start();
    runFrames(1);
    EXPECT_EQ(Running(), 0);
    // Clean and switched on again, but nobody restarted the arrivals.
    Prefs::SetInt(Keys::Trash, 0);
    Prefs::SetInt(Keys::Handle, 1);
    // Longer than the 60 s gap: a routine that was only waiting, not ended, would have sent
    // someone by now.
    runFor(70);
    EXPECT_EQ(Visitors(), 0);
}

// Ten is the limit itself and twelve lies beyond it, so a check for exactly ten would fail. The
// last row has no litter, which leaves the switch as the sole reason to close.
INSTANTIATE_TEST_SUITE_P(CustomerArrivals, CustomerArrivalsClosed,
                         ::testing::Values(Closed{"ten_pieces_of_litter", 10, 1},
                                           Closed{"more_litter", 12, 1},
                                           Closed{"station_switched_off", 0, 0}),
                         [](const auto& info) { return std::string(info.param.why); });

TEST_F(CustomerArrivals, a_copy_started_during_the_gap_ends_and_the_gap_still_holds) {
    Start();
    runFor(10);
    Start();  // the station switch turned on again
    runFrames(1);
    // Two copies were started, and one frame later a single one is left. The times add up to 59 s
    // with one visitor and 60.5 s with two, so the second start neither shortened nor restarted
    // the gap.
    EXPECT_EQ(Running(), 1);
    runFor(49);
    EXPECT_EQ(Visitors(), 1);
    runFor(1.5);
    EXPECT_EQ(Visitors(), 2);
}

// Restarting stops the copy that is waiting out the gap; the new one must
// neither come at once nor give up for good.
TEST_F(CustomerArrivals, arrivals_restarted_during_the_gap_keep_the_gap_and_go_on) {
    Start();
    runFor(20);
    Restart();
    // 20 + 39.5 = 59.5 s since the first arrival, and one second later it is 60.5 s. The gap
    // counts from the last arrival; counted from the restart, the second visitor would come only
    // at 80 s.
    runFor(39.5);
    EXPECT_EQ(Visitors(), 1);
    runFor(1);
    EXPECT_EQ(Visitors(), 2);
    runFor(60);
    EXPECT_EQ(Visitors(), 3);
}

TEST_F(CustomerArrivals, arrivals_stopped_by_litter_come_back_when_it_is_picked_up) {
    Start();
    // Set after the first visitor has come, so the routine is already in its gap and sees the
    // litter only when that gap ends at 60 s.
    Prefs::SetInt(Keys::Trash, 10);
    runFor(61);
    EXPECT_EQ(Running(), 0) << "the gap's end finds the forecourt too dirty";
    Prefs::SetInt(Keys::Trash, 9);
    Restart();
    // At 61 s the gap is already over, so the restarted routine sends the second visitor at once,
    // without a frame being run.
    EXPECT_EQ(Visitors(), 2);
}

// ---- Browsing ------------------------------------------------------------------

struct Shelves {
    // Written to the ShopStock pref. It is not a number of shelves: in the cases below a stock of
    // 4 or 5 fills two shelves, and 10 fills five.
    int stock;
    int stocked;  // customers browse only P1 .. P<stocked>
};

class ShelfChoice : public ShopFloorTest, public ::testing::WithParamInterface<Shelves> {};

TEST_P(ShelfChoice, customers_browse_only_the_stocked_shelves) {
    Prefs::SetInt(Keys::ShopStock, GetParam().stock);
    std::vector<CustomerHandler_Gas*> customers;
    for (int i = 0; i < 12; ++i)
        customers.push_back(&Customer(kEntry + Vec3(0.4f * (i % 4), 0, 0.4f * (i / 4))));
    // -1 marks a customer that has not stopped yet. Only the first stop is recorded, because the
    // same customer later walks on to the queue and stands there too.
    std::vector<int> browsed(customers.size(), -1);
    RunUntil(
        [&] {
            for (size_t c = 0; c < customers.size(); ++c) {
                // The agent is switched off while a customer stands still, so an enabled one means
                // it is still on its way to the shelf.
                if (browsed[c] >= 0 || customers[c]->GetComponent<NavMeshAgent>()->enabled())
                    continue;
                // Stopped for the first time: at the shelf it chose.
                for (int p = 0; p < 5; ++p) {
                    if (Distance(*customers[c], *shelfSpots[p]) < CustomerHandler_Gas::kSpotReach)
                        browsed[c] = p;
                }
                EXPECT_GE(browsed[c], 0) << "customer " << c << " stopped away from every shelf";
            }
            return std::ranges::count(browsed, -1) == 0;
        },
        30);
    std::set<int> chosen(browsed.begin(), browsed.end());
    // The set is sorted, so its last element is the highest shelf index. With two stocked shelves
    // only 0 and 1, that is P1 and P2, pass.
    EXPECT_LT(*chosen.rbegin(), GetParam().stocked);
    // One or two stocked shelves can't give three different choices. If twelve customers draw
    // evenly from five, they land on two or fewer only about once in 6,000 runs.
    if (GetParam().stocked > 2) {
        EXPECT_GE(chosen.size(), 3u) << "the shelf is drawn at random";
    }
}

INSTANTIATE_TEST_SUITE_P(ShopCustomers, ShelfChoice,
                         ::testing::Values(Shelves{1, 1}, Shelves{4, 2}, Shelves{5, 2},
                                           Shelves{10, 5}),
                         [](const auto& info) {
                             return "stock_" + std::to_string(info.param.stock);
                         });

class ShopCustomers : public ShopFloorTest {
  protected:
    // Prefers the counter spot and waits there.
    CustomerHandler_Gas& AtCounter() {
        CustomerHandler_Gas& customer = Customer();
        // RunUntil gives the seconds that passed, or a negative number if the condition was not
        // met in time. This is an EXPECT because ASSERT needs a function that returns void.
        EXPECT_GE(RunUntil([&] { return customer.FirstPosOccur; }), 0);
        return customer;
    }
    const GameObject& FirstZone() const { return *zones[0]; }
};

TEST_F(ShopCustomers, a_customer_browses_for_about_three_seconds_then_queues) {
    CustomerHandler_Gas& customer = Customer();
    auto* agent = customer.GetComponent<NavMeshAgent>();
    ASSERT_GE(RunUntil([&] { return !agent->enabled(); }), 0);
    // Timed from the moment the customer stopped at the shelf, so the walk there is not part of
    // the three seconds.
    const double browse = RunUntil([&] { return agent->enabled(); }, 10);
    EXPECT_GT(browse, 3.0);
    EXPECT_LT(browse, 3.3);
    EXPECT_GE(RunUntil([&] { return customer.FirstPosOccur; }), 0);
}

TEST_F(ShopCustomers, with_no_stock_a_customer_skips_the_shelves_and_waits_at_the_counter) {
    Prefs::SetInt(Keys::ShopStock, 0);
    CustomerHandler_Gas& customer = Customer();
    float nearestShelf = 100;
    // The distance is sampled on each check, not just at the end: a customer who had visited a
    // shelf would be far from it again by the time it reached the counter.
    ASSERT_GE(RunUntil([&] {
                  for (GameObject* spot : shelfSpots)
                      nearestShelf = std::min(nearestShelf, Distance(customer, *spot));
                  return customer.FirstPosOccur;
              }),
              0);
    EXPECT_GT(nearestShelf, 3);
    EXPECT_LT(Distance(customer, *queueSpots[0]), CustomerHandler_Gas::kCounterReach);
    EXPECT_NEAR(customer.transform().eulerAngles().y, 180, 0.5f);
    // The flag on the customer says that it holds the spot; the one on the shared spots object
    // says that the spot is taken, which is what keeps others away.
    EXPECT_TRUE(spots->FirstPosOccur);
    EXPECT_EQ(taskText->text(), "Customer Arrive Deal Him");
    runFrames(1);
    EXPECT_TRUE(waitingBadge->activeSelf());
    EXPECT_TRUE(customer.TimerImage->activeSelf());
    EXPECT_TRUE(customer.FillImage->activeSelf());
    EXPECT_GT(badgeGauge->fillAmount(), 0.95f);
}

TEST_F(ShopCustomers, an_unserved_customer_leaves_after_its_patience_for_10_rp_and_is_counted_out) {
    Prefs::SetInt(Keys::ShopStock, 0);
    WhyTheyLeftFeed& feed = testing::MakeLostCustomerFeed();
    CustomerHandler_Gas& customer = AtCounter();
    // The Ref turns empty when the customer is removed. The plain reference does not, so it must
    // not be used after the wait for the exit below.
    Ref<CustomerHandler_Gas> watched = &customer;
    runFor(customer.TotalTime / 2);
    Image* gauge = customer.FillImage->GetComponent<Image>();
    EXPECT_NEAR(gauge->fillAmount(), 0.5f, 0.1f) << "the gauge follows the patience left";
    // Brings the wait to TotalTime + 0.9 s, and the next step to TotalTime + 1.1 s. The customer
    // goes about one second after TotalTime, which is why the feed line names TotalTime + 1.
    runFor(customer.TotalTime / 2 + 0.9);
    EXPECT_FALSE(customer.DealDone);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 50);
    runFor(0.2);
    EXPECT_TRUE(customer.DealDone);
    EXPECT_EQ(taskText->text(), "Customer Has Left U");
    EXPECT_EQ(feed.Shown(),
              std::vector<std::string>{"Walk-in left after " +
                                       std::to_string(static_cast<int>(customer.TotalTime) + 1) +
                                       " s: the shop is out of stock"});
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 40);
    EXPECT_FALSE(waitingBadge->activeSelf());
    EXPECT_FALSE(customer.TimerImage->activeSelf());

    ASSERT_GE(RunUntil([&] { return !watched; }), 0) << "walks to the exit and is removed";
    EXPECT_EQ(spawner->ActiveCustomers, 0);
    EXPECT_FALSE(spots->FirstPosOccur) << "the counter spot is free again";
}

TEST_F(ShopCustomers, a_deal_stops_the_patience_and_keeps_the_customer_at_the_counter) {
    CustomerHandler_Gas& customer = AtCounter();
    hands->Customer = &customer.gameObject();
    hands->CustomerInterction();
    // Well past TotalTime + 1 s, when an unserved customer would have left and cost 10 RP.
    runFor(customer.TotalTime + 5);
    EXPECT_TRUE(customer.DealStart);
    EXPECT_FALSE(customer.DealDone);
    EXPECT_FALSE(customer.TimerImage->activeSelf());
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 50);
    EXPECT_LT(Distance(customer, *queueSpots[0]), CustomerHandler_Gas::kCounterReach);
}

// Turning down the stock video sends the customer away at once; its patience
// must not run out later and cost RP for a customer already gone.
TEST_F(ShopCustomers, declining_the_stock_offer_sends_the_customer_away_without_a_penalty) {
    Prefs::SetInt(Keys::ShopStock, 0);
    WhyTheyLeftFeed& feed = testing::MakeLostCustomerFeed();
    CustomerHandler_Gas& customer = AtCounter();
    Ref<CustomerHandler_Gas> watched = &customer;
    // Three seconds short of TotalTime. The 5 s run after the refusal ends at about TotalTime + 2
    // s, beyond the point where patience would have run out and taken the RP.
    runFor(customer.TotalTime - 3);  // the player thought it over
    hands->Customer = &customer.gameObject();
    hands->CustomerInterction();
    hands->NoThanks();
    runFrames(3);
    EXPECT_TRUE(customer.DealDone);
    EXPECT_FALSE(customer.TimerImage->activeSelf());
    EXPECT_TRUE(Walking(customer)) << "on its way out";
    runFor(5);
    ASSERT_TRUE(watched) << "still walking to the exit when its patience would have run out";
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 50);
    EXPECT_NE(taskText->text(), "Customer Has Left U");
    EXPECT_EQ(feed.Shown(), std::vector<std::string>{"Walk-in sent away: the shop is out of stock"})
        << "one line, not a second when the patience would have run out";
}

TEST_F(ShopCustomers,
       the_second_customer_waits_behind_and_moves_up_once_the_first_is_out_of_the_zone) {
    Prefs::SetInt(Keys::ShopStock, 0);
    CustomerHandler_Gas& first = AtCounter();
    CustomerHandler_Gas& second = Customer();
    ASSERT_GE(RunUntil([&] { return second.SecondPosOccur; }), 0);
    EXPECT_LT(Distance(second, *queueSpots[1]), CustomerHandler_Gas::kSpotReach);
    EXPECT_TRUE(Inside(second, *zones[1])) << "it stands in the zone it holds";
    runFor(5);
    EXPECT_FALSE(Walking(second)) << "it waits while the counter is taken";
    EXPECT_FALSE(second.TimerImage->activeSelf()) << "its patience runs only at the counter";

    // Set by hand to send the first customer off without playing through a sale.
    first.DealDone = true;
    ASSERT_GE(RunUntil([&] {
                  // Checked on every poll, because the order matters: the second may start walking
                  // only when the first has left the counter's zone, not merely when its deal is
                  // done.
                  if (Walking(second)) {
                      EXPECT_FALSE(Inside(first, FirstZone())) << "moved up too early";
                  }
                  return second.FirstPosOccur;
              }),
              0);
    EXPECT_LT(Distance(second, *queueSpots[0]), CustomerHandler_Gas::kCounterReach);
    EXPECT_FALSE(spots->SecondPosOccur) << "the second spot was given up";
}

// All arriving together, each wants the counter first; however they come
// apart, every spot has one holder and the fourth customer waits where it is.
TEST_F(ShopCustomers, four_customers_at_once_take_one_spot_each_and_the_fourth_waits) {
    Prefs::SetInt(Keys::ShopStock, 0);
    std::vector<CustomerHandler_Gas*> customers;
    for (int i = 0; i < 4; ++i)
        customers.push_back(&Customer(kEntry + Vec3(0.3f * i, 0, 0)));
    // Taking a pointer to member lets one lambda count the holders of whichever spot flag it is
    // given.
    auto holders = [&](bool CustomerHandler_Gas::*spot) {
        return std::ranges::count_if(customers, [&](auto* c) { return c->*spot; });
    };
    // 1,500 frames, checked one by one, since two customers might hold the same spot for a single
    // frame. ASSERT stops at the first clash instead of reporting it again on each later frame.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        runFrames(1);
        ASSERT_LE(holders(&CustomerHandler_Gas::FirstPosOccur), 1) << "at frame " << frame;
        ASSERT_LE(holders(&CustomerHandler_Gas::SecondPosOccur), 1) << "at frame " << frame;
        ASSERT_LE(holders(&CustomerHandler_Gas::ThirdPosOccur), 1) << "at frame " << frame;
    }
    // The loop's "at most one" would also pass with empty spots, so the end state must show
    // exactly one holder for each.
    EXPECT_EQ(holders(&CustomerHandler_Gas::FirstPosOccur), 1);
    EXPECT_EQ(holders(&CustomerHandler_Gas::SecondPosOccur), 1);
    EXPECT_EQ(holders(&CustomerHandler_Gas::ThirdPosOccur), 1);
    for (CustomerHandler_Gas* customer : customers) {
        if (customer->FirstPosOccur || customer->SecondPosOccur || customer->ThirdPosOccur)
            continue;
        EXPECT_FALSE(Walking(*customer)) << "the fourth waits";
        EXPECT_GT(Distance(*customer, *queueSpots[0]), 1) << "away from the counter";
    }
}

// ---- On the real station ----------------------------------------------------------

class StationShopCustomers : public testing::StationTest {
  protected:
    void Open(int shopStock) {
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask}) {
            // The prefs are written before start(), so the station already finds them when it
            // opens.
            Prefs::SetInt(key, 1);
        }
        Prefs::SetInt(Keys::Handle, 1);
        Prefs::SetInt(Keys::Trash, 0);
        Prefs::SetInt(Keys::ShopStock, shopStock);
        Prefs::SetInt(Keys::Rp, 50);
        start();
    }
};

TEST_F(StationShopCustomers, an_unserved_customer_queues_at_the_counter_and_leaves_on_its_own) {
    Open(4);
    std::vector<CustomerHandler_Gas*> customers = FindObjectsOfType<CustomerHandler_Gas>();
    ASSERT_EQ(customers.size(), 1u) << "a customer comes as the station opens";
    Ref<CustomerHandler_Gas> customer = customers.front();
    EXPECT_EQ(customer->gameObject().name(), "Customer1");

    float nearestStockedShelf = 100;
    for (int i = 0; i < 60 * 90 && !customer->FirstPosOccur; ++i) {
        runFrames(1);
        // A stock of 4 fills two shelves, so only P1 and P2 count here. The nearest distance is
        // kept over the whole walk because the customer has left the shelf by the time it reaches
        // the counter.
        for (const char* shelf : {"P1", "P2"}) {
            nearestStockedShelf =
                std::min(nearestStockedShelf, glm::distance(customer->transform().position(),
                                                            object(shelf).transform().position()));
        }
    }
    ASSERT_TRUE(customer->FirstPosOccur) << "reaches the counter";
    EXPECT_LT(nearestStockedShelf, CustomerHandler_Gas::kSpotReach) << "browsed a stocked shelf";
    EXPECT_EQ(text("TaskText"), "Customer Arrive Deal Him");
    runFrames(1);
    EXPECT_TRUE(shown("CustomerWaitingImg"));

    // Cars and vending customers change the RP too; only the last moment counts.
    runFor(customer->TotalTime + 0.9);
    EXPECT_FALSE(customer->DealDone);
    // Read just before the customer gives up, so that only 0.2 s remain in which something else
    // could change the RP.
    const int rp = Prefs::GetInt(Keys::Rp);
    runFor(0.2);
    EXPECT_TRUE(customer->DealDone);
    EXPECT_EQ(text("TaskText"), "Customer Has Left U");
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), rp - 10);
    EXPECT_FALSE(shown("CustomerWaitingImg"));
    for (int i = 0; i < 120 && customer; ++i)
        runFor(1);
    EXPECT_FALSE(customer) << "walked out through the exit";
    // Others may have come in the meantime, so the count is compared with the customers present
    // instead of with zero. Counting this one out twice would leave it one too low.
    EXPECT_EQ(CustomerSpawnHandler_Gas::instance->ActiveCustomers,
              static_cast<int>(FindObjectsOfType<CustomerHandler_Gas>().size()))
        << "counted out once";
}

}  // namespace
}  // namespace rs
