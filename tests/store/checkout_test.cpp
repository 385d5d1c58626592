// The checkout counter on the real station: stepping behind it and back out,
// the goods a shopper puts down scanned by a finger, the receipt they make,
// and the sale the terminal completes, written to the store in the frame of
// the confirming click.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/graphics/outline.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "store/CounterProduct.h"
#include "store/checkout_fixture.h"
#include "store/store_save_keys.h"

namespace rs::testing {
namespace {

// One receipt line as the player reads it. The fields stay text so that the format, such as
// "$4.00", is compared along with the amount; the defaulted == is what lets whole vectors of lines
// be compared.
struct Line {
    std::string title, count, total;
    bool operator==(const Line&) const = default;
};

// Found by GoogleTest when a comparison fails, so the report shows lines such as "Soda Can x2
// $4.00" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << line.title << " x" << line.count << " " << line.total;
}

class CounterTest : public CheckoutTest {
  protected:
    // Reads the cards in the order the counter holds them, which makes the order of the lines part
    // of each comparison.
    std::vector<Line> receipt() {
        std::vector<Line> lines;
        for (const Ref<CounterCard>& card : counter().purchaseCards) {
            lines.push_back(
                {card->t_title->text(), card->t_totalAmount->text(), card->t_totalPrice->text()});
        }
        return lines;
    }
};

// Follows the change step by step: highlighted while looked at, then counter mode with movement
// off, then the finished pose.
TEST_F(CounterTest, e_while_looking_at_the_counter_puts_the_player_behind_it_in_the_pose) {
    GameObject& top = object("CheckoutCounter");
    // Starts off the standing point, so that the pull into place has a distance to cover.
    player().transform().setPosition(object("StandingPoint").transform().position() +
                                     Vec3(1, 0, -1));
    movement().LookAt(top.transform().position());
    runFrames(2);
    EXPECT_EQ(top.GetComponent<Outline>()->width, Counter::kHighlightWidth);
    EXPECT_FALSE(shown("outOfCounter"));

    pressKey(KeyCode::E);
    runFrames(2);
    EXPECT_TRUE(counter().toggle);
    EXPECT_FALSE(movement().enabled());
    EXPECT_FALSE(GameStateHandler::instance->buttons->activeSelf());
    EXPECT_TRUE(shown("outOfCounter"));
    EXPECT_TRUE(shown("CounterReceipt"));
    EXPECT_EQ(top.GetComponent<Outline>()->width, 0);

    runFor(Counter::kPoseSeconds);
    Transform& body = player().transform();
    // Compared exactly, so the pull has to end on the standing point and not merely near it. Yaw
    // is read from the body and pitch from its first child.
    EXPECT_EQ(body.position(), object("StandingPoint").transform().position());
    EXPECT_NEAR(body.eulerAngles().y, 288, 1e-3f);
    EXPECT_NEAR(body.GetChild(0)->localEulerAngles().x, 12.156f, 1e-3f);
    // Held there: a turn of the view is pulled back.
    movement().LookAt(body.position() + Vec3(5, 0, 0));
    runFor(Counter::kPoseSeconds + 0.1);
    EXPECT_NEAR(body.eulerAngles().y, 288, 1e-3f);
}

// Both ways out run in one scene, so the second round also shows that the counter can be entered
// again after it was left.
TEST_F(CounterTest, e_anywhere_in_counter_mode_or_the_leave_button_gives_movement_back) {
    for (bool byButton : {false, true}) {
        StepBehindCounter();
        ASSERT_TRUE(counter().toggle);
        // Facing down the shop floor, away from the counter.
        player().transform().setRotation(QuatFromEuler({0, 180, 0}));
        if (byButton) {
            tap("outOfCounter");
        } else {
            pressKey(KeyCode::E);
            runFrames(2);
        }
        EXPECT_FALSE(counter().toggle) << (byButton ? "the leave button" : "E");
        EXPECT_TRUE(movement().enabled());
        EXPECT_TRUE(GameStateHandler::instance->buttons->activeSelf());
        EXPECT_FALSE(shown("outOfCounter"));
        EXPECT_FALSE(shown("CounterReceipt"));
        // The pull to the counter is over: the player walks off.
        const Vec3 left = player().transform().position();
        // The axis is set back to 0 afterwards, or the player would still be walking when the next
        // round begins. Were the pull still active, it would hold the player near the counter and
        // the distance of 1 would not be reached.
        engine().input().InjectAxis("Vertical", 1);
        runFor(0.5);
        engine().input().InjectAxis("Vertical", 0);
        runFrames(1);
        EXPECT_GT(glm::distance(player().transform().position(), left), 1.0f);
    }
}

// The cart is Soda Can $2, Chips $3, Soda Can $2. Scanning the second can raises the count of the
// first line instead of adding a third, giving 2 x $2 + $3 = $7.
TEST_F(CounterTest, two_units_of_one_good_and_one_of_another_make_two_lines_and_the_total) {
    Customer& shopper = Shopper({1, 2, 1});
    PutOnCounter(shopper);
    StepBehindCounter();
    GameObject& first = object("CounterProduct1");
    // Taken before the tap, because the scan sets this good moving and the next one is expected in
    // its place.
    const Vec3 firstPlace = first.transform().localPosition();
    const Vec3 end = object("CounterEnd").transform().position();

    TapObject("CounterProduct1");
    const Vec3 closedUp = object("CounterProduct2").transform().localPosition();
    EXPECT_EQ(Vec2(closedUp.x, closedUp.z), Vec2(firstPlace.x, firstPlace.z))
        << "the goods left close the gap at once";
    EXPECT_TRUE(first.GetComponent<CounterProduct>()->clicked);
    const float before = glm::distance(first.transform().position(), end);
    runFrames(10);
    // Ten frames must cover over 40% of the way left to the end point, which tells a good that is
    // moving from one that only changed its flag.
    EXPECT_LT(glm::distance(first.transform().position(), end), before * 0.6f);
    TapObject("CounterProduct2");
    TapObject("CounterProduct3");

    EXPECT_EQ(receipt(), (std::vector<Line>{{"Soda Can", "2", "$4.00"}, {"Chips", "1", "$3.00"}}));
    EXPECT_FLOAT_EQ(counter().totalprice, 7);
    EXPECT_EQ(text("CounterTotalPriceText"), "$7.00");
    for (const Cart& entry : shopper.products)
        EXPECT_TRUE(entry.scaned);

    // Counted from after the last scan, so the time is up for the third good as well as for the
    // first.
    runFor(CounterProduct::kSecondsOnCounterOnceScanned);
    EXPECT_EQ(GameObject::Find("CounterProduct1"), nullptr) << "gone 2 s after its scan";
    EXPECT_EQ(GameObject::Find("CounterProduct3"), nullptr);
}

// A scanned good stays in the scene for a while, so a finger can still reach it. The reference
// remains valid because both taps fall within that time.
TEST_F(CounterTest, a_second_tap_on_a_scanned_good_bills_nothing_more) {
    Customer& shopper = Shopper({2});
    PutOnCounter(shopper);
    StepBehindCounter();
    GameObject& good = object("CounterProduct1");
    const Vec3 place = good.transform().position();
    TapObject("CounterProduct1");
    // Tapped again where it lay, while it is still on its way out.
    good.transform().setPosition(place);
    TapObject("CounterProduct1");

    EXPECT_EQ(receipt(), (std::vector<Line>{{"Chips", "1", "$3.00"}}));
    EXPECT_EQ(text("CounterTotalPriceText"), "$3.00");
}

// TapObject itself fails if the finger misses the good, so an empty receipt here means that the
// scan was refused and not that the tap went astray.
TEST_F(CounterTest, taps_outside_counter_mode_scan_nothing) {
    Customer& shopper = Shopper({0});
    PutOnCounter(shopper);
    StepBehindCounter();
    pressKey(KeyCode::E);
    runFrames(2);
    ASSERT_FALSE(counter().toggle);
    // Standing where counter mode left the player, looking at the good.
    movement().LookAt(object("CounterProduct1").transform().position());
    runFrames(1);
    TapObject("CounterProduct1");
    EXPECT_TRUE(counter().purchaseCards.empty());
    EXPECT_FALSE(shopper.products[0].scaned);
}

// The whole sale, paid by card: what the store file holds right after the
// confirming click, before any later frame's update could write it.
TEST_F(CounterTest, a_paid_sale_books_cash_experience_and_shelf_in_the_frame_of_the_click) {
    // Five units added and one removed leave 4, the count expected in the store file at the click.
    ProductDisplay& slot = shelfSlot();
    slot.product = &Good(1);
    slot.Load();
    for (int unit = 0; unit < 5; ++unit)
        slot.Add();
    slot.Remove();  // what the shopper took
    Customer& shopper = Shopper({1, 2, 1});
    PutOnCounter(shopper);
    StepBehindCounter();
    for (const char* good : {"CounterProduct1", "CounterProduct2", "CounterProduct3"})
        TapObject(good);
    TakePayment(PaymentType::Card, shopper, 7, 7);
    EXPECT_TRUE(shopper.interacted);
    EXPECT_TRUE(shown("CardPannel"));
    EXPECT_EQ(text("CardRecivedText"), "Card");
    // The amount keyed in equals the bill, $2 + $3 + $2.
    Press({"NumPad7"});

    const float cash = GameStateHandler::instance->cash;
    // Half-way to the next level: this sale's experience makes it.
    GameStateHandler::instance->shopXP = 5;
    const std::string slotUnits =
        StoreSaveKeys::Field(StoreSaveKeys::SlotPrefix(0, 0), StoreSaveKeys::ItemsAvailable);
    // Holds the frame of the last write per key. A value written at the click and again in a later
    // frame would show the later frame and fail the comparison below.
    std::map<std::string, int64_t> writtenIn;
    Prefs::Current()->SetWriteObserver([&](std::string_view key, PrefType, const PrefValue&) {
        writtenIn[std::string(key)] = Time::frameCount();
    });
    // The -1 values cannot come from a completed sale, so a listener that was never called shows
    // up as a failure.
    struct AtClick {
        int64_t frame = -1;
        float cash = 0, xp = -1;
        int units = -1, level = -1;
    } atClick;
    // Reads the store file from inside the click, so its checks hold only if the sale's own
    // handler has run before this listener. Reading after tap() would be too late, as frames may
    // have passed by then.
    object("CardBuyButton").GetComponent<Button>()->onClick.AddListener([&] {
        atClick = {Time::frameCount(), Prefs::GetFloat("cash"), Prefs::GetFloat("shopXP"),
                   Prefs::GetInt(slotUnits, -1), Prefs::GetInt("shoplevel", -1)};
    });
    tap("CardBuyButton");
    // The observer refers to a local map, so it has to be taken off before the test returns.
    Prefs::Current()->SetWriteObserver(nullptr);

    EXPECT_FLOAT_EQ(atClick.cash, cash + 7);
    // The 5 held plus the 5 earned make 10, which reaches the level: experience starts again at 0
    // and the level becomes 1.
    EXPECT_FLOAT_EQ(atClick.xp, 0);
    EXPECT_EQ(atClick.level, 1);
    EXPECT_EQ(atClick.units, 4);
    EXPECT_EQ(writtenIn["cash"], atClick.frame);
    EXPECT_EQ(writtenIn["shopXP"], atClick.frame);
    EXPECT_EQ(writtenIn["shoplevel"], atClick.frame);
    EXPECT_EQ(writtenIn[slotUnits], atClick.frame);

    EXPECT_EQ(text("CounterTotalPriceText"), "$0");
    EXPECT_TRUE(counter().purchaseCards.empty());
    // The list being empty is not enough: the card objects must be gone from the scene too.
    EXPECT_EQ(GameObject::Find("CounterCard"), nullptr);
    EXPECT_FLOAT_EQ(GameStateHandler::instance->cash, cash + 7);
    EXPECT_TRUE(shopper.Purchased);
    EXPECT_FALSE(shown("CardPannel"));
    EXPECT_EQ(banner(), "+5 Xp");
}

}  // namespace
}  // namespace rs::testing
