// The payment terminal on the real station, worked through its buttons: the
// bill keyed on the card keypad, the change counted out of the cash drawer,
// and the advertisement that every third card confirmation may bring.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdmobAdsManager.h"
#include "frame/MediationHandler.h"
#include "platform/format.h"
#include "store/checkout_fixture.h"

namespace rs::testing {
namespace {

// Counts the advertisements asked for, in place of the game's ad manager
// (whose advertisement would cover the screen).
class CountingAds : public MediationHandler {
  public:
    int interstitials = 0;
    void ShowInterstitial() override { ++interstitials; }
};

// Each test opens a sale with TakePayment, taps buttons by object name and reads the outcome from
// the panel texts, the banner and the experience gained.
class PaymentTest : public CheckoutTest {
  protected:
    // The base SetUp comes first: CountAds dereferences the ad manager's Instance, which has to
    // exist by then.
    void SetUp() override {
        CheckoutTest::SetUp();
        StepBehindCounter();
        CountAds();
    }
    // Has to run again after every restart(), as the ad test does, so that ads points at a counter
    // in the current scene that begins at 0.
    void CountAds() {
        AdmobAdsManager::Instance->gameObject().SetActive(false);
        ads = &make("CountingAds").AddComponent<CountingAds>();
    }
    // The shop's experience, from none (a level-up would take it back to 0).
    float& experience() const { return GameStateHandler::instance->shopXP; }

    CountingAds* ads = nullptr;

    // Taps one button per character: "12.5" becomes NumPad1, NumPad2, NumPadPoint, NumPad5. An
    // empty string taps nothing.
    void Key(const std::string& keys) {
        for (char letter : keys)
            tap(letter == '.' ? std::string("NumPadPoint") : std::string("NumPad") + letter);
    }
    // A face is tapped as often as it is listed, and its ShortestFloat text has to match the end
    // of a button's name.
    void GiveBack(const std::vector<float>& faces) {
        for (float face : faces)
            tap("Money" + ShortestFloat(face));
    }
};

TEST_F(PaymentTest, the_card_amount_must_be_the_bill_as_plainly_written) {
    struct Case {
        float bill;
        const char* keys;
        const char* shown;
        bool accepted;
    };
    // The keyed text decides, not its value: 12.50 equals 12.5 as a number and is still refused,
    // as are ".5" for 0.5 and "7." for 7.
    for (const Case& c : {
             Case{12.5f, "12.5", "$12.5", true},
             Case{12.5f, "12.50", "$12.50", false},
             Case{12, "12", "$12", true},
             Case{12, "012", "$12", true},  // a first 0 is no digit
             Case{0.5f, ".5", "$.5", false},
             Case{7, "7.", "$7.", false},
         }) {
        SCOPED_TRACE(c.keys);
        // All cases share one station, so the experience an accepted case earned must be cleared
        // before the next one expects exactly 5 or 0.
        experience() = 0;
        TakePayment(PaymentType::Card, Shopper({}), c.bill, c.bill);
        ASSERT_TRUE(shown("CardPannel"));
        EXPECT_EQ(text("CardOutputText"), "$0");
        Key(c.keys);
        EXPECT_EQ(text("CardOutputText"), c.shown);
        tap("CardBuyButton");
        EXPECT_EQ(experience(), c.accepted ? 5 : 0);
        if (c.accepted) {
            EXPECT_FALSE(shown("CardPannel"));
            EXPECT_EQ(terminal().cardInput, "0");
        } else {
            EXPECT_EQ(banner(), "PlZ Enter The Currect Amount");
            EXPECT_TRUE(shown("CardPannel"));
            EXPECT_EQ(text("CardOutputText"), c.shown) << "the keyed amount stays";
            // A refused amount stays keyed, so the reset button has to bring the display back to
            // $0.
            tap("CardResetButton");
            EXPECT_EQ(text("CardOutputText"), "$0");
        }
    }
}

TEST_F(PaymentTest, remove_takes_back_the_last_key_down_to_nothing_keyed) {
    struct Case {
        const char* keys;
        const char* left;
    };
    // The point counts as a key of its own, so "12." loses only the point. With nothing keyed the
    // button leaves $0 as it is.
    for (const Case& c : {Case{"7", "$0"}, Case{"", "$0"}, Case{"12.", "$12"}}) {
        TakePayment(PaymentType::Card, Shopper({}), 1, 1);
        Key(c.keys);
        tap("RemoveButton");
        EXPECT_EQ(text("CardOutputText"), c.left) << "after " << c.keys;
        // cardInput holds the amount without the dollar sign, so substr(1) turns "$12" into "12".
        EXPECT_EQ(terminal().cardInput, std::string(c.left).substr(1));
    }
}

TEST_F(PaymentTest, change_is_right_to_the_cent_whatever_the_floats_add_up_to) {
    struct Case {
        float bill, handedOver;
        std::vector<float> given;
        bool accepted;
    };
    // 37.5 - 12.5 leaves 25 to return. 20 + 5 matches, 26 is too much and 24.75 too little, so
    // overpaying is refused as well. A bill paid exactly needs no money back, and the empty list
    // is accepted.
    for (const Case& c : {
             Case{12.5f, 37.5f, {20, 5}, true},
             Case{12.5f, 37.5f, {20, 5, 1}, false},
             Case{12.5f, 37.5f, {20, 1, 1, 1, 1, 0.25f, 0.25f, 0.25f}, false},  // a coin short
             Case{12.5f, 37.5f, {20, 1, 1, 1, 1, 0.25f, 0.25f, 0.25f, 0.25f}, true},
             // 35.1 - 10.1 is 24.9999981 and 13 - 12.7 is 0.300000191 in floats.
             Case{10.1f, 35.1f, {20, 5}, true},
             Case{12.7f, 13, {0.1f, 0.1f, 0.1f}, true},
             Case{12.5f, 12.5f, {}, true},
         }) {
        SCOPED_TRACE(::testing::Message() << c.bill << " paid with " << c.handedOver);
        experience() = 0;
        TakePayment(PaymentType::Cash, Shopper({}), c.bill, c.handedOver);
        ASSERT_TRUE(shown("CashPannel"));
        EXPECT_EQ(text("CashRecivedText"), FormatNumber(c.handedOver, "$0.00"));
        // Both sides are rounded to cents by the same format, so a difference of 24.9999981 reads
        // as $25.00.
        EXPECT_EQ(text("CashChangeText"), FormatNumber(c.handedOver - c.bill, "$0.00"));
        GiveBack(c.given);
        // Every tap adds one entry to money, even for a repeated face.
        EXPECT_EQ(terminal().money.size(), c.given.size());
        tap("CashBuyButton");
        EXPECT_EQ(experience(), c.accepted ? 5 : 0);
        if (c.accepted) {
            EXPECT_EQ(banner(), "+5 XP");
            EXPECT_FALSE(shown("CashPannel"));
            EXPECT_TRUE(terminal().money.empty());
            EXPECT_EQ(terminal()._return, 0);
        } else {
            EXPECT_EQ(banner(), "Please return the proper amount of change.");
            EXPECT_TRUE(shown("CashPannel"));
            EXPECT_EQ(terminal().money.size(), c.given.size()) << "the money given stays";
            // Takes back what was given, so the list is empty and the total reads $0.00 again.
            tap("CashResetButton");
            EXPECT_TRUE(terminal().money.empty());
            EXPECT_EQ(text("CashOutputText"), "$0.00");
            // The shopper is still to be paid; the next case's payment takes over.
        }
    }
}

TEST_F(PaymentTest, notes_and_coins_given_back_fly_from_the_till_to_the_shoppers_side) {
    TakePayment(PaymentType::Cash, Shopper({}), 12.5f, 37.5f);
    GiveBack({20, 0.25f});
    // The positions are compared only once the flight time is over; before that the money would
    // still be on its way.
    runFor(CashCollector::kMoneyFlightSeconds);
    ASSERT_EQ(terminal().money.size(), 2u);
    // The entries keep the order of the taps: the 20 is a "dollar" object, the 0.25 a "penny".
    EXPECT_EQ(terminal().money[0]->name(), "dollar");
    EXPECT_EQ(terminal().money[1]->name(), "penny");
    const Transform& target = *terminal().target;
    for (const Ref<GameObject>& given : terminal().money)
        EXPECT_LT(glm::distance(given->transform().position(), target.position()), 1e-4f);
    EXPECT_EQ(text("CashOutputText"), "$20.25");
}

TEST_F(PaymentTest, every_third_card_confirmation_that_completes_a_sale_asks_for_an_ad) {
    struct Case {
        int wrongFirst;
        int ads;
    };
    // Refused presses count too. After three wrong ones the right press is the fourth and brings
    // no ad; after two it is the third and brings one; alone it is the first. In the first case
    // the third press is itself refused, and no ad comes from it.
    for (const Case& c : {Case{3, 0}, Case{2, 1}, Case{0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.wrongFirst << " wrong presses first");
        // The presses are counted from a fresh start in each case, so the player and the ad
        // counter have to be set up again as in SetUp.
        restart();
        StepBehindCounter();
        CountAds();
        TakePayment(PaymentType::Card, Shopper({}), 9, 9);
        // Nothing is keyed yet, so the amount is 0 against a bill of 9 and each press is refused
        // with the sale still open.
        for (int press = 0; press < c.wrongFirst; ++press)
            tap("CardBuyButton");
        Key("9");
        tap("CardBuyButton");
        EXPECT_EQ(ads->interstitials, c.ads);
        // The ad notice takes the place of the experience banner. The card text is "+5 Xp", the
        // cash one "+5 XP", and both are compared letter by letter.
        EXPECT_EQ(banner(), c.ads ? "Showing Ad..." : "+5 Xp");
    }
}

}  // namespace
}  // namespace rs::testing
