// A shopper's visit on the real station: in through the doors, to the shelf
// and the queue on the navigation mesh, the payment it holds out, the walk
// out; how much it wants and where it takes it from; the queue moving up;
// and the shoppers that leave without buying.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "frame/WhyTheyLeftFeed.h"
#include "platform/animation/animator.h"
#include "store/CharacterSelecter.h"
#include "store/DoorScript.h"
#include "store/shopper_fixture.h"

namespace rs::testing {
namespace {

using State = Customer::AIState;

int UnitsOnShelf(const ProductContainer& shelf) {
    int units = 0;
    for (const Ref<ProductDisplay>& slot : shelf.productDisplays)
        units += slot->itemsAvailable;
    return units;
}

bool InLine(const CustomerHandler& handler, const Customer& shopper) {
    return std::any_of(handler.line.begin(), handler.line.end(),
                       [&](const Ref<Customer>& queued) { return queued == &shopper; });
}

TEST(ShopperPayment, a_bill_of_12_5_is_handed_over_as_one_of_the_fourteen_amounts) {
    const std::array<float, 14> expected = {112.5f, 87.5f, 62.5f, 37.5f, 22.5f, 17.5f, 12.5f,
                                            125,    100,   75,    50,    35,    30,    25};
    EXPECT_EQ(Customer::HandedOverAmounts(12.5f), expected);
}

TEST_F(ShopperStation,
       a_shopper_walks_in_through_the_doors_takes_its_goods_queues_pays_and_leaves) {
    Stock(3);
    const int unitsBefore = UnitsOnShelf(shelf());
    ASSERT_GT(RunUntil([&] { return !handler().customers.empty(); }, 6), 0);
    Customer& shopper = *handler().customers.front();
    Ref<Customer> alive = &shopper;
    const DoorScript& doors = *object("StoreDoor").GetComponent<DoorScript>();
    const Vec3 doorway = object("StoreDoor").transform().position();
    const Vec3 shelfSpot = shelf().CustomerPoint->position();

    // On its way to the counter: through the open doors, up to the shelf, a
    // good of the cart in its hand while it takes it.
    bool passedOpenDoors = false, heldAGood = false;
    float nearestShelf = std::numeric_limits<float>::infinity();
    const double walk = RunUntil(
        [&] {
            const Vec3 at = shopper.transform().position();
            if (std::abs(at.x - doorway.x) < 0.3f && std::abs(at.z - doorway.z) < 3)
                passedOpenDoors |= doors.isOpen;
            nearestShelf = std::min(nearestShelf, Ground(at, shelfSpot));
            const Transform* hand = shopper.animator->hand.get();
            for (const Cart& entry : shopper.products) {
                heldAGood |= hand && hand->childCount() == 1 &&
                             hand->GetChild(0)->gameObject().name() == entry.product->Name;
            }
            return shopper.onCounter;
        },
        kWalkLimit);
    ASSERT_GT(walk, 0) << "the shopper never reached the counter";
    EXPECT_TRUE(passedOpenDoors);
    EXPECT_LT(nearestShelf, 1.0f);
    EXPECT_TRUE(heldAGood);
    EXPECT_EQ(shopper.state, State::isPurching);
    EXPECT_LT(Ground(shopper.transform().position(), counterPoint().position()), 1.0f);
    ASSERT_EQ(handler().line.size(), 1u);
    EXPECT_EQ(handler().line[0], &shopper);
    ASSERT_GE(shopper.randomAmmount, 1);
    EXPECT_EQ(static_cast<int>(shopper.products.size()), shopper.randomAmmount);
    EXPECT_EQ(UnitsOnShelf(shelf()), unitsBefore - shopper.randomAmmount);
    float bill = 0;
    for (const Cart& entry : shopper.products) {
        EXPECT_TRUE(entry.pickedUp);
        bill += entry.product->profit;
    }

    // Scanned, it holds out its payment for the bill, and waits until taken.
    ScanAll(shopper);
    ASSERT_GT(RunUntil([&] { return Payment(shopper) != nullptr; }, 1), 0);
    const CashObject& payment = *Payment(shopper);
    EXPECT_EQ(payment.customer, &shopper);
    EXPECT_FLOAT_EQ(payment.price, bill);
    const std::array<float, 14> amounts = Customer::HandedOverAmounts(bill);
    EXPECT_NE(std::find(amounts.begin(), amounts.end(), payment.recived), amounts.end())
        << payment.recived << " for a bill of " << bill;
    const Animator& body = *shopper.animator->animator;
    EXPECT_TRUE(body.GetBool("Pass"));
    runFor(3);
    EXPECT_EQ(shopper.state, State::isPurching);

    // Paid: out of the queue, back through the entrance, gone 5 s later.
    TakePaymentAndSell(shopper);
    runFrames(2);
    EXPECT_FALSE(body.GetBool("Pass"));
    EXPECT_EQ(shopper.state, State::isLeaving);
    EXPECT_TRUE(handler().line.empty());
    ASSERT_GT(RunUntil([&] { return shopper.Done; }, kWalkLimit), 0);
    EXPECT_LT(Ground(shopper.transform().position(), handler().enterPoint->position()), 1.0f);
    EXPECT_FALSE(InLine(handler(), shopper));
    EXPECT_EQ(std::find(handler().customers.begin(), handler().customers.end(), &shopper),
              handler().customers.end());
    runFor(4.9);
    EXPECT_TRUE(alive);
    runFor(0.2);
    EXPECT_FALSE(alive);
}

// How much a shopper wants, by the number of stocked slots when it starts,
// and which slots its first good may come from.
struct WantCase {
    int stocked;
    int max;
    std::set<int> wanted;
    // List positions the first good comes from: all but the last of two or more.
    std::set<size_t> takenFrom;
};

void PrintTo(const WantCase& c, std::ostream* out) {
    *out << c.stocked << " stocked slots";
}

class ShopperWants : public ShopperStation, public ::testing::WithParamInterface<WantCase> {};

TEST_P(ShopperWants, by_the_stocked_slots_and_never_from_the_last_slot_of_the_list) {
    const WantCase& c = GetParam();
    Stock(c.stocked);
    // Shoppers that stand at the entrance already choose their first good at once.
    std::vector<Ref<Customer>> shoppers;
    {
        Engine::BuildScope build;
        for (int i = 0; i < 80; ++i) {
            GameObject& shopper = make("Shopper", &handler().containner.get()->transform());
            shopper.transform().setPosition(handler().enterPoint->position());
            shoppers.emplace_back(&shopper.AddComponent<Customer>());
        }
    }
    // Bare shelves would send them away at once; these find stock after counting none.
    if (c.stocked == 0)
        StockAsTheyStart(2);
    runFrames(2);
    std::set<int> wanted;
    std::set<size_t> takenFrom;
    for (const Ref<Customer>& shopper : shoppers) {
        ASSERT_TRUE(shopper);
        EXPECT_EQ(shopper->max, c.max);
        wanted.insert(shopper->randomAmmount);
        ASSERT_LE(shopper->products.size(), 1u);
        if (shopper->products.empty())
            continue;
        const Cart& first = shopper->products[0];
        const auto& list = stock().availableProducts;
        const auto at = std::find(list.begin(), list.end(), first.productDisplay);
        takenFrom.insert(static_cast<size_t>(at - list.begin()));
        EXPECT_EQ(first.product, first.productDisplay->product);
    }
    EXPECT_EQ(wanted, c.wanted);
    EXPECT_EQ(takenFrom, c.takenFrom);
}

INSTANTIATE_TEST_SUITE_P(Stocked, ShopperWants,
                         ::testing::Values(WantCase{0, 0, {0}, {}}, WantCase{1, 1, {1}, {0}},
                                           WantCase{2, 2, {1}, {0}}, WantCase{3, 3, {1, 2}, {0, 1}},
                                           WantCase{
                                               8, 7, {1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}}),
                         [](const ::testing::TestParamInfo<WantCase>& info) {
                             return std::to_string(info.param.stocked) + "_slots";
                         });

TEST_F(ShopperStation, a_shopper_that_starts_while_nothing_is_stocked_is_gone_at_once) {
    Ref<Customer> shopper = handler().Spawn();
    ASSERT_TRUE(shopper);
    runFrames(1);
    EXPECT_FALSE(shopper);
    EXPECT_TRUE(handler().customers.empty());
    EXPECT_EQ(WhyTheyLeftFeed::instance->Shown(),
              std::vector<std::string>{"Shopper left: nothing on the shelves"});
}

TEST_F(ShopperStation, a_shopper_whose_last_unit_was_sold_while_it_walked_in_is_gone_at_once) {
    Stock(1, 1);
    handler().ToggleShop();
    Ref<Customer> shopper = handler().Spawn();
    runFor(0.5);
    ASSERT_TRUE(shopper);
    EXPECT_EQ(shopper->state, State::isEntering);
    SellOut();
    runFrames(2);
    EXPECT_FALSE(shopper);
    EXPECT_TRUE(handler().customers.empty());
}

class ShopperLeaving : public ShopperStation {
  protected:
    // Both roads out that skip the queue: back through the entrance and gone
    // 5 s after, never queued, never paid.
    void ExpectLeftWithoutQueueing(Customer& shopper, const std::string& feedLine) {
        Ref<Customer> alive = &shopper;
        bool queued = false;
        const double out = RunUntil(
            [&] {
                queued |= InLine(handler(), shopper);
                return shopper.Done;
            },
            kWalkLimit);
        ASSERT_GT(out, 0) << "the shopper never walked out";
        EXPECT_FALSE(queued);
        EXPECT_EQ(Payment(shopper), nullptr);
        EXPECT_LT(Ground(shopper.transform().position(), handler().enterPoint->position()), 1.0f);
        EXPECT_TRUE(handler().customers.empty());
        EXPECT_EQ(WhyTheyLeftFeed::instance->Shown(), std::vector<std::string>{feedLine});
        runFor(5.1);
        EXPECT_FALSE(alive);
    }
};

TEST_F(ShopperLeaving,
       a_shopper_leaves_without_queueing_when_the_stock_runs_out_while_it_searches) {
    Stock(1, 1);
    handler().ToggleShop();
    Customer& shopper = *handler().Spawn();
    runFrames(1);
    ASSERT_EQ(shopper.randomAmmount, 1);
    // It wants a second good, which it will not find.
    shopper.randomAmmount = 2;
    ASSERT_GT(RunUntil([&] { return shopper.state == State::isLeaving; }, kWalkLimit), 0);
    EXPECT_EQ(shopper.products.size(), 1u);
    EXPECT_EQ(slot(0).itemsAvailable, 0);
    EXPECT_TRUE(stock().availableProducts.empty());
    ExpectLeftWithoutQueueing(shopper, "Shopper left: the shelves ran dry");
}

TEST_F(ShopperLeaving, a_shopper_with_nothing_to_buy_leaves_instead_of_holding_the_queue) {
    handler().ToggleShop();
    Customer& shopper = *handler().Spawn();
    StockAsTheyStart(2);
    runFrames(1);
    ASSERT_EQ(shopper.randomAmmount, 0);
    ASSERT_GT(RunUntil([&] { return shopper.state != State::isEntering; }, kWalkLimit), 0);
    EXPECT_TRUE(shopper.products.empty());
    ExpectLeftWithoutQueueing(shopper, "Shopper left: nothing on the shelves");
}

TEST_F(ShopperStation, when_the_shopper_at_the_counter_has_paid_the_next_moves_up_to_the_counter) {
    Stock(8);
    // No arrivals of the store's own: the two shoppers are sent in by hand.
    handler().ToggleShop();
    Customer& one = *handler().Spawn();
    runFor(4);
    Customer& two = *handler().Spawn();
    ASSERT_GT(RunUntil([&] { return handler().line.size() == 2 && handler().line[0]->onCounter; },
                       kWalkLimit),
              0);
    Customer& head = *handler().line[0];
    Customer& next = *handler().line[1];
    ASSERT_TRUE((&head == &one && &next == &two) || (&head == &two && &next == &one));
    // The later one waits at the next place, not at the counter.
    ASSERT_GT(RunUntil([&] { return Ground(next.transform().position(), place(1)) < 0.05f; }, 20),
              0);
    EXPECT_EQ(next.state, State::isInLine);
    EXPECT_EQ(next.target, place(1));

    ScanAll(head);
    ASSERT_GT(RunUntil([&] { return Payment(head) != nullptr; }, 1), 0);
    runFor(2);
    EXPECT_EQ(next.state, State::isInLine);
    TakePaymentAndSell(head);
    ASSERT_GT(RunUntil([&] { return next.state == State::isPurching; }, 20), 0);
    EXPECT_EQ(head.state, State::isLeaving);
    ASSERT_EQ(handler().line.size(), 1u);
    EXPECT_EQ(handler().line[0], &next);
    ASSERT_GT(RunUntil([&] { return next.onCounter; }, 10), 0);
    runFor(1.5);
    EXPECT_LT(Ground(next.transform().position(), counterPoint().position()), 0.05f);
    EXPECT_NEAR(next.transform().eulerAngles().y, 103.11418f, 1e-3f);
}

}  // namespace
}  // namespace rs::testing
