// The forecourt shop's counter: the goods of a sale, the payment when the last
// one is scanned, the shelf displays that follow the stock, the barcode
// scanner, and one whole sale on the real station.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "forecourt/BarCodeScannerManager_Gas.h"
#include "forecourt/CustomerHandler_Gas.h"
#include "forecourt/CustomerSpawnHandler_Gas.h"
#include "forecourt/ShopItemBuyingManager_Gas.h"
#include "frame/pref_keys.h"
#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "scenes/station/shop_hud.h"
#include "shop_fixture.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::ShopFloorTest;

// Seeds the shared random stream so that the next sale has `count` items.
void SeedSale(int count) {
    // Tries seeds from 1 upwards until the first draw equals `count`. It relies on the sale's size
    // being the next draw from the stream, with the same bounds as here. A `count` outside 1 to
    // `kMaxItems` would keep the loop running for ever.
    for (uint32_t seed = 1;; ++seed) {
        Random::Seed(seed);
        if (Random::Range(1, ShopItemBuyingManager_Gas::kMaxItems + 1) == count) {
            // The trial draw has used up the number, so the stream is wound back for the sale to
            // draw it again.
            Random::Seed(seed);
            return;
        }
    }
}

// Helpers for the tests that run on the small shop floor; they act on the shop's fields directly,
// with no player and no buttons.
class ShopCounter : public ShopFloorTest {
  protected:
    // Reads the label on the bubble's first child whether or not the bubble is showing, so a test
    // has to check `activeSelf` separately.
    std::string BubbleText(const CustomerHandler_Gas& customer) {
        return SpeechBubble(customer)
            ->transform()
            .GetChild(0)
            ->gameObject()
            .GetComponent<Text>()
            ->text();
    }
    // Sells one sale's goods at once.
    void ScanAll() {
        // Only raises the count; the shop notices it in the next frame and settles the sale there.
        // `ShowItems` has to come first, or there is no sale to finish.
        shop->itemsscan = shop->items;
        runFrames(1);
    }
    // Indices come out in rising order, so the result can be compared directly with a written
    // list.
    std::vector<int> ShownDisplays() const {
        std::vector<int> shown;
        for (int i = 0; i < kDisplays; ++i)
            if (displays[i]->activeSelf())
                shown.push_back(i);
        return shown;
    }
};

TEST_F(ShopCounter, a_sale_lays_out_one_to_four_goods_one_in_each_of_the_first_slots) {
    std::set<int> sizes;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // The goods of the previous round were never scanned and would still be showing, so they
        // are hidden by hand to keep them out of this round's count.
        for (Transform* slot : counter->transform().children())
            for (Transform* item : slot->children())
                item->gameObject().SetActive(false);
        Random::Seed(seed);
        shop->ShowItems();
        ASSERT_GE(shop->items, 1);
        ASSERT_LE(shop->items, 4);
        sizes.insert(shop->items);
        EXPECT_EQ(ShownItemCount(), shop->items);
        // Checks where the goods lie as well as their number: a sale of 2 must give 1, 1 and then
        // 0 for the remaining slots, not two goods in one slot.
        for (int slot = 0; slot < kSlots; ++slot) {
            int shown = 0;
            for (Transform* item : counter->transform().GetChild(slot)->children())
                shown += item->gameObject().activeSelf() ? 1 : 0;
            EXPECT_EQ(shown, slot < shop->items ? 1 : 0) << "seed " << seed << ", slot " << slot;
        }
    }
    EXPECT_EQ(sizes.size(), 4u) << "every size of sale comes up";
}

TEST_F(ShopCounter, a_sale_is_paid_at_the_last_scan_and_the_customer_leaves_two_seconds_later) {
    CustomerHandler_Gas& customer = Customer();
    hands->Customer = &customer.gameObject();
    // Gives the shop and the customer a frame to start before the sale is laid out.
    runFrames(1);
    taskText->setText("Scan The Items");
    SeedSale(3);
    shop->ShowItems();
    ASSERT_EQ(shop->items, 3);
    // Stops one short of the three items. Each count gets its own frame, so a shop that paid too
    // early would be caught by the checks below.
    for (int scanned = 1; scanned <= 2; ++scanned) {
        shop->itemsscan = scanned;
        runFrames(1);
    }
    EXPECT_FALSE(SpeechBubble(customer)->activeSelf());
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 500);
    EXPECT_EQ(Prefs::GetInt(Keys::ShopStock), 10);

    shop->itemsscan = 3;
    runFrames(1);
    EXPECT_TRUE(SpeechBubble(customer)->activeSelf());
    EXPECT_EQ(BubbleText(customer), "THANK YOU");
    // One sale takes one unit of stock however many goods it had: three were scanned here and the
    // stock goes from 10 to 9.
    EXPECT_EQ(Prefs::GetInt(Keys::ShopStock), 9);
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 530);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 70);
    EXPECT_EQ(taskText->text(), "");
    // The count has to go back to zero, or the next sale would start with three items already
    // scanned.
    EXPECT_EQ(shop->itemsscan, 0);
    EXPECT_FALSE(shop->Selling());

    // The two waits bracket the two seconds: at 1.9 s the customer is still there, at 2.1 s the
    // deal is done.
    runFor(1.9);
    EXPECT_FALSE(customer.DealDone);
    runFor(0.2);
    EXPECT_TRUE(customer.DealDone);
    EXPECT_FALSE(SpeechBubble(customer)->activeSelf());
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 530) << "paid once";
}

TEST_F(ShopCounter, a_counter_with_fewer_slots_than_the_sale_lays_out_what_fits) {
    // The last slot goes first, so index 2 means the same slot whether or not the first removal
    // has already taken effect.
    Destroy(counter->transform().GetChild(3)->gameObject());
    Destroy(counter->transform().GetChild(2)->gameObject());
    runFrames(1);
    // The draw says 4 but two slots are left, so the shop has to lower `items` to 2. The count is
    // compared with `items`, and two goods can never give four scans.
    SeedSale(4);
    shop->ShowItems();
    EXPECT_EQ(shop->items, 2) << "a sale that cannot be scanned empty would never end";
    EXPECT_EQ(ShownItemCount(), 2);
}

// `before` is the stock ahead of the sale, `shownAfter` the indices of the displays still showing
// after it, and `currentStockChange` what the sale adds to `CurrentStock`.
struct StockAfterSale {
    int before;
    std::vector<int> shownAfter;
    int currentStockChange;
};

class ShelfDisplays : public ShopCounter, public ::testing::WithParamInterface<StockAfterSale> {};

TEST_P(ShelfDisplays, a_sale_that_leaves_an_even_stock_empties_the_first_displays) {
    // Both prefs are written before the first frame, because the shop sets up its displays from
    // the stock when it starts.
    Prefs::SetInt(Keys::ShopStock, GetParam().before);
    Prefs::SetInt(Keys::CurrentStock, 5);
    runFrames(1);  // the shop starts and shows the stock
    shop->ShowItems();
    // The size of the sale is left to chance; `ScanAll` copies whatever was drawn, and the stock
    // drops by one either way.
    ScanAll();
    EXPECT_EQ(Prefs::GetInt(Keys::ShopStock), GetParam().before - 1);
    EXPECT_EQ(ShownDisplays(), GetParam().shownAfter);
    EXPECT_EQ(Prefs::GetInt(Keys::CurrentStock), 5 + GetParam().currentStockChange);
}

// From 9 the sale leaves 8 and display 0 goes empty; from 7 it leaves 6, and of the displays 0 to
// 3 the first two go. From 1 nothing is left to show. From 10 and from 2 the stock left is odd, so
// the displays and `CurrentStock` stay as they were.
INSTANTIATE_TEST_SUITE_P(
    ShopCounter, ShelfDisplays,
    ::testing::Values(StockAfterSale{1, {}, -1}, StockAfterSale{9, {1, 2, 3, 4}, -1},
                      StockAfterSale{7, {2, 3}, -1}, StockAfterSale{10, {0, 1, 2, 3, 4}, 0},
                      StockAfterSale{2, {0}, 0}),
    [](const auto& info) { return "from_" + std::to_string(info.param.before); });

// A stock of 5 fills three displays, 0 to 2, the odd unit taking one of its own. Display 4 was
// switched on by hand and has to stay on, which shows that `ActiveItems` only switches displays
// on.
TEST_F(ShopCounter, the_displays_show_the_stock_and_a_purchase_hides_none) {
    Prefs::SetInt(Keys::ShopStock, 5);
    displays[4]->SetActive(true);
    shop->ActiveItems();
    EXPECT_EQ(ShownDisplays(), (std::vector<int>{0, 1, 2, 4}));
}

// Adds the scanner to the shop floor, with the model in the hand hidden, so each test starts with
// the scanner lying on the counter.
class Scanner : public ShopCounter {
  protected:
    Scanner() {
        Engine::BuildScope build;
        onCounter = &make("ShopBarCode");
        inHand = &make("HandBarCode");
        inHand->SetActive(false);
        button = &make("BarCodeScannerBtn");
        // The button is reached through the game object's field, so it has to be set there for the
        // scanner to end its pulse.
        game->BarCodeScannerBtn = button;
        scanner = &make("BarCodeScannerManager").AddComponent<BarCodeScannerManager_Gas>();
        scanner->ShopBarCode = onCounter;
        scanner->HandBarCode = inHand;
    }
    GameObject* onCounter = nullptr;
    GameObject* inHand = nullptr;
    GameObject* button = nullptr;
    BarCodeScannerManager_Gas* scanner = nullptr;
};

// One function does both moves, so it is called twice: the first call takes the scanner, the
// second puts it back.
TEST_F(Scanner, the_scanner_button_moves_the_scanner_between_counter_and_hand) {
    scanner->BarcodescannerFun();
    EXPECT_TRUE(scanner->barcodepick);
    EXPECT_FALSE(onCounter->activeSelf());
    EXPECT_TRUE(inHand->activeSelf());
    scanner->BarcodescannerFun();
    EXPECT_FALSE(scanner->barcodepick);
    EXPECT_TRUE(onCounter->activeSelf());
    EXPECT_FALSE(inHand->activeSelf());
}

TEST_F(Scanner, taking_the_scanner_ends_the_buttons_pulse_at_its_rest_size) {
    // Six legs of 0.3 s make 1.8 s, so the pulse is still running when the scanner is taken. At
    // 0.45 s it is halfway through the second leg, on its way back from 1.2; the assertion makes
    // sure that the button is really off its rest size before the call.
    Tweens::Scale(button->transform(), 1.2f, 0.3f).SetLoops(6, LoopType::Yoyo);
    runFor(0.45);
    ASSERT_GT(button->transform().localScale().x, 1.01f);
    scanner->BarcodescannerFun();
    EXPECT_FALSE(Tweens::IsTweening(button->transform()));
    EXPECT_EQ(button->transform().localScale(), Vec3(1));
}

// The bag and the scanner can't be held together, so picking up the scanner has to clear
// `TrashBagPick`.
TEST_F(Scanner, taking_the_scanner_drops_a_carried_trash_bag) {
    GameObject& bag = make("TrashBag");
    hands->TrashBag = &bag;
    hands->TrashBagPick = true;
    scanner->BarcodescannerFun();
    EXPECT_FALSE(hands->TrashBagPick);
    EXPECT_TRUE(scanner->barcodepick);
}

// ---- One whole sale on the real station --------------------------------------------

class StationShopSale : public testing::StationTest {
  protected:
    // The prefs are written before `start()`, so the station comes up with the task chain done and
    // open for business. `Trash` is 0 because litter keeps walk-in customers away, and the stock
    // of 10 is the figure the sale is checked against.
    void Open() {
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask}) {
            Prefs::SetInt(key, 1);
        }
        Prefs::SetInt(Keys::Handle, 1);
        Prefs::SetInt(Keys::Trash, 0);
        Prefs::SetInt(Keys::ShopStock, 10);
        start();
    }

    FirstPersonController& body() {
        return *object("Player").GetComponent<FirstPersonController>();
    }

    void StandAt(Vec3 at) {
        object("Player").transform().setPosition(at);
        // The move is written straight to the transform, so physics has to be told before the next
        // queries; the short run then lets the areas around the player react.
        Physics::SyncTransforms();
        runFor(0.1);
    }
    // Aims at the middle of the collider when there is one, as an object's origin may lie outside
    // its shape. The two frames let the game notice what the player is looking at and show the
    // matching button.
    void Look(const GameObject& target) {
        const Collider* shape = target.GetComponent<Collider>();
        body().LookAt(shape ? shape->bounds().center : target.transform().position());
        runFrames(2);
    }
    // Taps the middle of an on-screen button, as a finger would.
    void Tap(const std::string& button) {
        // In a helper this assertion leaves only `Tap`, not the test that called it, so the test
        // carries on with the button untapped.
        ASSERT_TRUE(shown(button)) << button << " is hidden";
        const Vec2 middle = object(button).GetComponent<RectTransform>()->screenRect().center();
        TapAt(engine().input(), middle);
        runFrames(3);
    }
    // Opens the station and waits for the first walk-in customer to reach the
    // counter, the player behind it.
    Ref<CustomerHandler_Gas> CustomerAtTheCounter() {
        Open();
        Ref<CustomerHandler_Gas> customer = CustomerHandler_Gas::instance;
        EXPECT_TRUE(customer) << "a customer comes as the station opens";
        if (!customer)
            return {};
        // Gives up after 5400 frames, so a customer who never arrives fails the test instead of
        // hanging it.
        for (int i = 0; i < 60 * 90 && !customer->FirstPosOccur; ++i)
            runFrames(1);
        EXPECT_TRUE(customer->FirstPosOccur) << "the customer reaches the counter";
        // Multiplying by (1, 0, 1) drops the height, so the offset is measured from the floor.
        const Vec3 counterArea = object("CounterArea").transform().position() * Vec3(1, 0, 1);
        StandAt(counterArea + Vec3(0.4f, 0.05f, 0.6f));
        return customer;
    }
    // Lists only the goods showing at the time of the call. Scanned goods disappear, so a test has
    // to keep the list it took before the first scan.
    std::vector<GameObject*> ItemsOnCounter() {
        std::vector<GameObject*> shownItems;
        for (Transform* slot : object("ItemsParent").transform().children())
            for (Transform* item : slot->children())
                if (item->gameObject().activeSelf())
                    shownItems.push_back(&item->gameObject());
        return shownItems;
    }
};

TEST_F(StationShopSale, the_player_serves_a_walk_in_customer_from_arrival_to_exit) {
    Ref<CustomerHandler_Gas> customer = CustomerAtTheCounter();
    ASSERT_TRUE(customer);
    const Vec3 counterArea = object("CounterArea").transform().position() * Vec3(1, 0, 1);
    EXPECT_TRUE(shown("BarCodeScannerBtn"));
    // The talk button shows only while the player looks at the customer, so the look has to come
    // before the tap.
    Look(customer->gameObject());
    Tap("CustomerIntercationBtn");
    EXPECT_TRUE(customer->DealStart);
    EXPECT_EQ(text("TaskText"), "Open BarCode Scanner And Scan Items");
    EXPECT_FALSE(shown("CustomerWaitingImg"));
    const std::vector<GameObject*> goods = ItemsOnCounter();
    ASSERT_GE(goods.size(), 1u);
    ASSERT_LE(goods.size(), 4u);

    Tap("BarCodeScannerBtn");
    EXPECT_TRUE(shown("HandBarCode"));
    EXPECT_FALSE(shown("ShopBarCode"));
    // Cars and vending customers pay too; the sale's share is what the last scan brings.
    int coins = 0, rp = 0;
    for (GameObject* item : goods) {
        SCOPED_TRACE(item->name());
        EXPECT_EQ(Prefs::GetInt(Keys::ShopStock), 10) << "sold only as a whole sale";
        // Read afresh before each scan, so that money from cars or vending during the earlier
        // scans isn't counted. After the loop the two values are those from just before the last
        // scan.
        coins = Prefs::GetInt(Keys::Coins);
        rp = Prefs::GetInt(Keys::Rp);
        Look(*item);
        EXPECT_EQ(text("TaskText"), "Scan The Items");
        Tap("BarcodeScanBtn");
        // Outlasts the scan, which has to end before the item is gone and the next one can be
        // taken.
        runFor(0.6);
        EXPECT_FALSE(item->activeSelf()) << "a scanned item disappears";
    }
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), coins + 30);
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), rp + 20);
    EXPECT_EQ(Prefs::GetInt(Keys::ShopStock), 9);
    EXPECT_TRUE(shown("SpeechBubble"));
    EXPECT_EQ(text("BubbleText"), "THANK YOU");

    // A little over the two seconds for which the customer says thanks before leaving.
    runFor(2.1);
    EXPECT_TRUE(customer->DealDone);
    EXPECT_FALSE(shown("SpeechBubble"));

    // Out of the counter area the scanner goes back on the counter.
    StandAt(counterArea + Vec3(5, 0.05f, 0));
    EXPECT_TRUE(shown("ShopBarCode"));
    EXPECT_FALSE(shown("HandBarCode"));

    // `customer` is a `Ref`, which turns false once its object is destroyed, so the loop ends
    // early when the customer has gone and gives up after 90 s.
    for (int i = 0; i < 90 && customer; ++i)
        runFor(1);
    EXPECT_FALSE(customer) << "the customer walked out";
}

// A second tap on Scan while the scan runs counts nothing: the sale still
// needs a scan of every item it laid out.
TEST_F(StationShopSale, a_double_tap_on_scan_scans_one_item_once) {
    Ref<CustomerHandler_Gas> customer = CustomerAtTheCounter();
    ASSERT_TRUE(customer);
    Look(customer->gameObject());
    // A sale of at least two items.
    for (uint32_t seed = 1;; ++seed) {
        // At least two items are needed: with one, the first scan would end the sale and a scan
        // counted twice couldn't be told apart. The bounds have to match the draw that sets the
        // sale's size.
        Random::Seed(seed);
        if (Random::Range(1, 5) >= 2) {
            Random::Seed(seed);
            break;
        }
    }
    Tap("CustomerIntercationBtn");
    const std::vector<GameObject*> goods = ItemsOnCounter();
    // Also guards the seeding: had something else drawn from the stream before the sale was laid
    // out, a sale of one item would stop the test here.
    ASSERT_GE(goods.size(), 2u);
    Tap("BarCodeScannerBtn");
    Look(*goods[0]);
    Tap("BarcodeScanBtn");
    // Comes a few frames after the first tap, while that scan is still running, which is the case
    // under test.
    Tap("BarcodeScanBtn");
    runFor(0.6);
    EXPECT_EQ(ShopItemBuyingManager_Gas::insatnace->itemsscan, 1);
    // Starts at 1, as the first item is already scanned. Had the second tap counted, a sale of two
    // would be paid by now and the bubble would show with one item still on the counter.
    for (size_t i = 1; i < goods.size(); ++i) {
        SCOPED_TRACE(goods[i]->name());
        EXPECT_FALSE(shown("SpeechBubble")) << "the sale is not done before its last item";
        Look(*goods[i]);
        Tap("BarcodeScanBtn");
        runFor(0.6);
    }
    EXPECT_TRUE(shown("SpeechBubble"));
    EXPECT_TRUE(ItemsOnCounter().empty()) << "every item was scanned";
}

}  // namespace
}  // namespace rs
