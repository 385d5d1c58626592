// The stock cart on hand-made managers: the cart lines and catalogue cards
// are the stock screen's own templates, the ad manager a stand-in that counts
// interstitials and keeps the reward callback for the test to grant.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/MediationHandler.h"
#include "frame/MessageSystem.h"
#include "frame/pref_keys.h"
#include "platform/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/station/stock_screen.h"
#include "store/Box.h"
#include "store/DisplayCard.h"
#include "store/GameStateHandler.h"
#include "store/PurchaseCard.h"
#include "store/StockHandler.h"
#include "store/shelf_fixture.h"
#include "support/engine_test.h"

namespace rs::testing {
namespace {

// Neither override calls back by itself, so the test picks the moment a reward arrives, even long
// after the order it was asked for has been delivered.
class StandInAds : public MediationHandler {
  public:
    int interstitials = 0;
    RewardUserDelegate reward;

    void ShowInterstitial() override { ++interstitials; }
    void ShowRewardedVideo(RewardUserDelegate onReward) override { reward = std::move(onReward); }
};

// A bare box that stays where it is made (no body), so its drop point can be read.
GameObject& MakeTestBox() {
    // StockHandler calls this through its Box member as a plain function, with no fixture at hand.
    // That is why it creates the object directly instead of through make.
    GameObject& box = GameObject::Create("TestBox");
    box.AddComponent<Box>();
    return box;
}

// The products are members because cart lines and delivered boxes hold pointers to the records.
// The tests compare against &soap, &tea and &shelf, so these must keep their addresses for the
// whole test.
class StockOrderingTest : public EngineTest {
  protected:
    void SetUp() override {
        ads = &make("Ads").AddComponent<StandInAds>();
        GameObject& banner = make("MessageSystem");
        messages = &banner.AddComponent<MessageSystem>();
        messages->t_MessageLog = &make("t_MessageLog", &banner.transform()).AddComponent<Text>();
        store = &make("GameStateHandler").AddComponent<GameStateHandler>();

        GameObject& handler = make("StockHandler");
        stock = &handler.AddComponent<StockHandler>();
        // Two total texts are wired up so that a test can tell whether both are kept up to date,
        // not just the first.
        for (const char* name : {"totalPriceText", "totalPriceText1"})
            stock->totalPriceText.emplace_back(&make(name).AddComponent<Text>());
        stock->time.emplace_back(&make("time").AddComponent<Text>());
        stock->RewardAdButton = &make("RewardAdButton");
        stock->RewardAdButton1 = &make("RewardAdButton1");
        stock->timecard = &make("timecard");
        stock->CardUIParent = &make("CardUIParent").transform();
        stock->purchaseCardTemplate = station::CartLineTemplate();
        stock->Box = MakeTestBox;
        GameObject& point = make("BoxPoint");
        // The height of 1 and the yaw of 90 are what the delivery test measures from: boxes appear
        // 5 above this point and take over its rotation.
        point.transform().setPosition({3, 1, 4});
        point.transform().setEulerAngles({0, 90, 0});
        stock->BoxPoint = &point.transform();

        // The last argument is the number of units in a box. A box costs the unit price times that
        // number, so soap is 6 * 2 = 12 and tea 4 * 1.5 = 6.
        soap = Good("Soap", 3, 6);
        soap.price = 2;  // 12 a box
        tea = Good("Tea", 2, 4);
        tea.price = 1.5f;  // 6 a box
        shelf = Good("Shelf", 0, 1);
        // With one unit to a box, a box of furniture costs the unit price itself, 80.
        shelf.price = 80;
        shelf.totalUnitsInShelf = 1;
        shelf.productType = ProductType::Displayer;

        // The first frame lets GameStateHandler load its cash from the prefs. Setting the cash
        // before that frame would be overwritten by the loaded amount.
        runFrames(1);
        store->cash = 100;
    }

    std::string banner() const { return messages->t_MessageLog->text(); }
    std::string total() const { return stock->totalPriceText[0]->text(); }
    std::vector<Box*> boxes() const { return FindObjectsOfType<Box>(); }
    // A missing line makes at() throw, which fails the test instead of reading past the end of the
    // cart.
    PurchaseCard& line(size_t index) const { return *stock->purchaseCards.at(index); }

    StandInAds* ads = nullptr;
    MessageSystem* messages = nullptr;
    GameStateHandler* store = nullptr;
    StockHandler* stock = nullptr;
    Product soap, tea, shelf;
};

// The second addition finds the existing line by its product, so 2 + 3 gives 5 boxes at 12, which
// is 60. The countdown is 10 seconds for each box in the cart, hence 50.
TEST_F(StockOrderingTest, should_merge_a_product_into_one_line_and_time_the_whole_cart) {
    stock->AddToCart(soap, 2);
    stock->AddToCart(soap, 3);

    ASSERT_EQ(stock->purchaseCards.size(), 1u);
    EXPECT_EQ(line(0).totalAmount, 5);
    EXPECT_FLOAT_EQ(line(0).totalPrice, 60);
    EXPECT_EQ(line(0).totalAmount_t->text(), "5");
    EXPECT_EQ(line(0).pricePerAmount_t->text(), "$12.00");
    EXPECT_EQ(line(0).totalPrice_t->text(), "$60");
    EXPECT_FLOAT_EQ(stock->timeRemaining, 50);
    EXPECT_EQ(total(), "$60");
    EXPECT_EQ(stock->totalPriceText[1]->text(), "$60");
}

// The line reads "3 boxes at $9.00 ... $27": the figure after "boxes at" is
// the price of a box, never the unit price rounded to whole dollars.
TEST_F(StockOrderingTest, should_show_the_price_of_a_box_after_boxes_at) {
    // The box price keeps its cents while the line price is rounded to whole dollars: 1.2 * 8 =
    // 9.60, and three boxes make 28.80, shown as $29.
    struct Case {
        const char* name;
        float unitPrice;
        int unitsInBox;
        const char* boxPrice;
        const char* linePrice;
    };
    const Case cases[] = {{"Water", 0.5f, 18, "$9.00", "$27"},
                          {"Cola Bottle", 1.2f, 8, "$9.60", "$29"},
                          {"Chewing Gum", 0.3f, 30, "$9.00", "$27"}};
    // The cart tells its lines apart by the record, so each good lives on.
    std::vector<Product> goods;
    // Without the reserve, a later emplace_back could reallocate the vector and move the records,
    // leaving the earlier cart lines with dangling product pointers.
    goods.reserve(std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Product& good = goods.emplace_back(Good(c.name, 1, 4));
        good.price = c.unitPrice;
        good.totalUnitsInShelf = c.unitsInBox;
        stock->AddToCart(good, 3);
        // The cart is not emptied between cases, so each good adds a line at the end and its index
        // is one less than the number of goods so far.
        PurchaseCard& added = line(goods.size() - 1);
        EXPECT_EQ(added.title->text(), c.name);
        EXPECT_EQ(added.pricePerAmount_t->text(), c.boxPrice);
        EXPECT_EQ(added.totalPrice_t->text(), c.linePrice);
    }
}

// One box of soap and three of tea give 40 seconds. Removing the tea line takes off 10, not 30, so
// the countdown reads 30 although a single box is left. Adding a box then recounts the cart: 2
// boxes, 20 seconds.
TEST_F(StockOrderingTest, should_lower_the_countdown_by_ten_for_a_removed_line_whatever_its_boxes) {
    stock->AddToCart(soap, 1);
    stock->AddToCart(tea, 3);
    ASSERT_FLOAT_EQ(stock->timeRemaining, 40);

    line(1).Remove();
    EXPECT_FLOAT_EQ(stock->timeRemaining, 30);
    ASSERT_EQ(stock->purchaseCards.size(), 1u);
    EXPECT_EQ(line(0).product, &soap);
    EXPECT_EQ(total(), "$12");

    // The next addition counts the whole cart again.
    stock->AddToCart(soap, 1);
    EXPECT_FLOAT_EQ(stock->timeRemaining, 20);
}

// Three boxes set the countdown to 30, and taking off 10 for each of the two lines would leave 10.
// The expected 0 therefore needs more than removing the lines one by one.
TEST_F(StockOrderingTest, should_empty_the_cart_on_clear) {
    stock->AddToCart(soap, 2);
    stock->AddToCart(tea, 1);
    stock->Clear();
    // The card objects are counted under their parent only after a frame, once their destruction
    // has been carried out.
    runFrames(1);

    EXPECT_TRUE(stock->purchaseCards.empty());
    EXPECT_EQ(stock->CardUIParent->childCount(), 0);
    EXPECT_EQ(total(), "$0");
    EXPECT_FLOAT_EQ(stock->timeRemaining, 0);
}

// The cash in the store, the number of soap boxes ordered, and whether Buy is expected to go
// through.
struct Payment {
    float cash;
    int boxes;
    bool paid;
};

// The fixture is already a gtest test class, so only the parameter interface is added to it, not
// TestWithParam, which would bring in a second test base.
class StockPaymentTest : public StockOrderingTest, public ::testing::WithParamInterface<Payment> {};

TEST_P(StockPaymentTest, should_pay_from_the_store_cash_only_when_it_covers_the_cart) {
    const Payment& payment = GetParam();
    // Replaces the 100 from SetUp, and must come before Buy, which compares the cash with the cart
    // total.
    store->cash = payment.cash;
    stock->AddToCart(soap, payment.boxes);
    const float cartTotal = 12.0f * payment.boxes;

    stock->Buy();

    EXPECT_EQ(ads->interstitials, 1);
    // start is true from the moment an order is paid until it is delivered.
    EXPECT_EQ(stock->start, payment.paid);
    if (payment.paid) {
        EXPECT_FLOAT_EQ(store->cash, payment.cash - cartTotal);
        EXPECT_FLOAT_EQ(Prefs::GetFloat(Keys::Cash), payment.cash - cartTotal);
        // The total drops to $0 as soon as the order is paid, but the lines stay in the cart until
        // delivery with their close buttons switched off. That is why line(0) can still be read
        // here.
        EXPECT_EQ(total(), "$0");
        EXPECT_FALSE(line(0).close->interactable());
        EXPECT_EQ(Prefs::GetInt(Keys::TutorialShown), 1);
    } else {
        EXPECT_EQ(banner(), "u don't have enough money");
        EXPECT_FLOAT_EQ(store->cash, payment.cash);
        EXPECT_TRUE(line(0).close->interactable());
        EXPECT_NE(total(), "$0");
    }
}

// Three boxes cost 36, so 36 and 35.99 sit on either side of the limit: cash equal to the total
// pays, a cent less does not.
INSTANTIATE_TEST_SUITE_P(CashAgainstTotal, StockPaymentTest,
                         ::testing::Values(Payment{100, 2, true},  // 24 of 100
                                           Payment{36, 3, true},   // exactly the cash: leaves 0
                                           Payment{35.99f, 3, false}, Payment{0, 1, false}));

// Buy asks for the ad before the state of the cart matters, while the cash stays at 100 and no
// countdown begins.
TEST_F(StockOrderingTest, should_ask_for_an_interstitial_even_when_the_cart_is_empty) {
    stock->Buy();

    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_EQ(banner(), "The Cart Is Empty!!");
    EXPECT_FALSE(stock->start);
    EXPECT_FLOAT_EQ(store->cash, 100);
}

TEST_F(StockOrderingTest, should_refuse_every_change_to_the_cart_while_an_order_is_under_way) {
    stock->AddToCart(soap, 2);
    stock->Buy();
    ASSERT_TRUE(stock->start);

    stock->AddToCart(tea, 1);
    EXPECT_EQ(banner(), "An Order Has All Ready Been Sent");
    stock->Clear();
    EXPECT_EQ(banner(), "An Order is In progress");
    // Remove reports nothing that is checked here. The frame after it gives a deferred destruction
    // time to show, so the line is known to have survived.
    line(0).Remove();
    runFrames(1);

    ASSERT_EQ(stock->purchaseCards.size(), 1u);
    EXPECT_EQ(line(0).totalAmount, 2);
    EXPECT_TRUE(stock->start);
}

// Three boxes take 30 seconds. After one frame slightly less is left, and the text drops the
// fraction, so it reads 00:29. Another 28.5 seconds still fall short of 30, and 2 more go past it.
TEST_F(StockOrderingTest, should_drop_full_boxes_at_the_delivery_point_when_the_countdown_ends) {
    stock->AddToCart(soap, 3);
    stock->Buy();
    runFrames(1);
    EXPECT_TRUE(stock->timecard->activeSelf());
    EXPECT_TRUE(stock->RewardAdButton->activeSelf());
    EXPECT_TRUE(stock->RewardAdButton1->activeSelf());
    EXPECT_EQ(stock->time[0]->text(), "00:29");

    runFor(28.5);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(stock->start);

    runFor(2);
    const std::vector<Box*> dropped = boxes();
    ASSERT_EQ(dropped.size(), 3u);
    // All three boxes drop at the same spot, 5 above the delivery point (1 + 5 = 6). They have no
    // body, so they have not fallen by the time they are read.
    for (Box* box : dropped) {
        EXPECT_EQ(box->productInHand, &soap);
        EXPECT_EQ(box->productTypeInHand, ProductType::Product);
        EXPECT_EQ(box->itemsAvailable, 6);
        const Vec3 at = box->transform().position();
        EXPECT_NEAR(at.x, 3, 1e-4);
        EXPECT_NEAR(at.y, 6, 1e-4);
        EXPECT_NEAR(at.z, 4, 1e-4);
        EXPECT_NEAR(box->transform().eulerAngles().y, 90, 1e-3);
    }
    EXPECT_EQ(banner(), "Product Has Been Develird");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt(Keys::FirstTimeBuy, -1), 0);
    EXPECT_FALSE(stock->start);
    EXPECT_TRUE(stock->purchaseCards.empty());
    EXPECT_FALSE(stock->timecard->activeSelf());
    EXPECT_FALSE(stock->RewardAdButton->activeSelf());
    // The lines leaving the cart pushed the countdown below 0; it reads 0.
    EXPECT_FLOAT_EQ(stock->timeRemaining, 0);
    EXPECT_EQ(stock->time[0]->text(), "00:00");
}

TEST_F(StockOrderingTest, should_deliver_at_once_when_the_video_reward_is_granted) {
    // One box of soap and two of furniture cost 12 + 160 = 172, more than the 100 from SetUp.
    store->cash = 500;
    stock->AddToCart(soap, 1);
    stock->AddToCart(shelf, 2);
    stock->Buy();
    runFrames(1);
    // This only asks for the video. The delivery waits for the reward callback, so no box exists
    // yet.
    stock->RewardedVide();
    ASSERT_TRUE(ads->reward);
    EXPECT_TRUE(boxes().empty());

    // No frame runs between the callback and the checks, so the delivery has to happen inside the
    // callback itself.
    ads->reward();

    EXPECT_FALSE(stock->start);
    EXPECT_EQ(banner(), "Products Has Been Develird");
    int furniture = 0;
    for (Box* box : boxes()) {
        if (box->productTypeInHand == ProductType::Displayer) {
            EXPECT_EQ(box->productInHand, &shelf);
            EXPECT_EQ(box->itemsAvailable, 1);
            ++furniture;
        }
    }
    EXPECT_EQ(boxes().size(), 3u);
    EXPECT_EQ(furniture, 2);
}

TEST_F(StockOrderingTest, should_not_send_the_next_cart_for_a_reward_that_arrives_late) {
    stock->AddToCart(soap, 1);
    stock->Buy();
    runFrames(1);
    stock->RewardedVide();
    // One box takes 10 seconds, so 11 are enough for the countdown to deliver it while the reward
    // is still outstanding.
    runFor(11);  // delivered by the countdown meanwhile
    ASSERT_EQ(boxes().size(), 1u);
    stock->AddToCart(tea, 2);  // a new cart, not paid for

    // The callback belongs to an order that is already finished. It must leave the unpaid tea line
    // in the cart and drop no second box.
    ads->reward();
    runFrames(1);

    EXPECT_EQ(boxes().size(), 1u);
    ASSERT_EQ(stock->purchaseCards.size(), 1u);
    EXPECT_EQ(line(0).product, &tea);
}

struct Clock {
    float seconds;
    const char* shown;
};

class CountdownTextTest : public ::testing::TestWithParam<Clock> {};

TEST_P(CountdownTextTest, should_show_whole_minutes_and_seconds) {
    EXPECT_EQ(StockHandler::DisplayTime(GetParam().seconds), GetParam().shown);
}

// Fractions are cut off, not rounded, so 59.9 reads 00:59. A time below zero reads 00:00, which
// matters because removed lines can push the countdown negative.
INSTANTIATE_TEST_SUITE_P(Times, CountdownTextTest,
                         ::testing::Values(Clock{65, "01:05"}, Clock{59.9f, "00:59"},
                                           Clock{0, "00:00"}, Clock{600, "10:00"},
                                           Clock{-10, "00:00"}));

class StockCardTest : public StockOrderingTest {
  protected:
    DisplayCard& MakeCard(const Product& product) {
        GameObject& made = Instantiate(station::StockCardTemplate());
        auto* card = made.GetComponent<DisplayCard>();
        // The product has to be set before the frame below, in which the card fills in its texts.
        // The card keeps a pointer, so callers pass records that outlive it.
        card->product = &product;
        runFrames(1);
        return *card;
    }
};

// The total is units in a box times unit price times boxes: 6 * 2 * 1 = 12, and 36 for three
// boxes. Subtract at one box changes nothing.
TEST_F(StockCardTest, should_never_count_below_one_box) {
    DisplayCard& card = MakeCard(soap);
    EXPECT_EQ(card.current_Order_Text->text(), "1");
    EXPECT_EQ(card.unit_total_Text->text(), "6");
    EXPECT_EQ(card.unit_price_Text->text(), "$2.00");
    EXPECT_EQ(card.total_price_Text->text(), "$12.00");

    card.Subtract();
    EXPECT_EQ(card.current_Order, 1);
    EXPECT_EQ(card.current_Order_Text->text(), "1");

    card.Add();
    card.Add();
    EXPECT_EQ(card.current_Order_Text->text(), "3");
    EXPECT_EQ(card.total_price_Text->text(), "$36.00");
}

TEST_F(StockCardTest, should_put_the_chosen_boxes_in_the_cart_and_start_over_at_one) {
    // SetUp leaves this panel unset. It starts inactive here, so finding it active later shows
    // that adding to the cart switched it on.
    messages->PAnelForTutorial = &make("PAnelForTutorial");
    messages->PAnelForTutorial->SetActive(false);
    DisplayCard& card = MakeCard(tea);
    ASSERT_TRUE(card.PanelForTutorial->activeSelf());
    // The card starts at one box, so two additions make three, and 3 * 6 gives the $18 expected
    // below.
    card.Add();
    card.Add();

    card.AddAvailadle();

    ASSERT_EQ(stock->purchaseCards.size(), 1u);
    EXPECT_EQ(line(0).totalAmount, 3);
    EXPECT_EQ(total(), "$18");
    EXPECT_EQ(card.current_Order, 1);
    EXPECT_EQ(card.current_Order_Text->text(), "1");
    // The player is still new: the card's hint goes, the banner's tutorial panel comes.
    EXPECT_FALSE(card.PanelForTutorial->activeSelf());
    EXPECT_TRUE(messages->PAnelForTutorial->activeSelf());
}

TEST_F(StockCardTest, should_hide_its_hint_once_the_tutorial_is_done) {
    // The pref has to be stored before the card is made, because the card decides about its hint
    // as it starts.
    Prefs::SetInt(Keys::TutorialShown, 1);
    DisplayCard& card = MakeCard(soap);
    EXPECT_FALSE(card.PanelForTutorial->activeSelf());
}

TEST_F(StockOrderingTest, should_list_a_stocked_slot_once_and_be_the_scenes_list) {
    auto& slot = make("ProductDisplay0").AddComponent<ProductDisplay>();
    auto& empty = make("ProductDisplay1").AddComponent<ProductDisplay>();
    slot.itemsAvailable = 2;

    // Adding the same slot twice leaves one entry, and a slot with no units is not listed at all.
    // StockHandler itself serves as the current StockedShelfSlots, which is where the last check
    // finds it.
    stock->AddProduct(slot);
    stock->AddProduct(slot);
    stock->AddProduct(empty);

    ASSERT_EQ(stock->availableProducts.size(), 1u);
    EXPECT_EQ(stock->availableProducts[0], &slot);
    EXPECT_EQ(StockedShelfSlots::Current(), stock);
}

}  // namespace
}  // namespace rs::testing
