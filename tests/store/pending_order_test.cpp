// A paid stock order outlives the game: closed during the countdown, the
// next start has the same cart under way with the seconds it had left, the
// price is not taken twice and the boxes arrive; a stored order the store
// cannot read is named in a warning and charges nothing.

#include <gtest/gtest.h>

#include "frame/pref_keys.h"
#include "platform/prefs.h"
#include "store/Box.h"
#include "store/GameStateHandler.h"
#include "store/OrderHandler.h"
#include "store/PurchaseCard.h"
#include "store/StockHandler.h"
#include "store/pending_order.h"
#include "support/log_capture.h"
#include "support/station_test.h"

namespace rs::testing {
namespace {

class PendingOrderTest : public StationTest {
  protected:
    // The prefs are written before start() so that the station comes up with them, with 1000 in
    // cash to pay for the order.
    void SetUp() override {
        Prefs::SetInt(Keys::FirstAnimation, 1);
        Prefs::SetInt(Keys::StartCash, 1);
        Prefs::SetFloat(Keys::Cash, 1000);
        start();
    }
    StockHandler& stock() { return *StockHandler::instance; }
    // The two indices are the ones a stored order uses: good(0, 1) is written as G0.1, and
    // piece(0) as F0.
    const Product& good(int licence, int index) {
        return *OrderHandler::instance->licenses.at(licence)->products.products.at(index);
    }
    const Product& piece(int index) {
        return *OrderHandler::instance->Placeables.products.at(index);
    }
    size_t boxes() { return FindObjectsOfType<Box>().size(); }
};

TEST_F(PendingOrderTest, an_order_paid_before_a_restart_is_delivered_after_it_and_paid_once) {
    stock().AddToCart(good(0, 1), 2);
    stock().AddToCart(piece(0), 1);
    stock().Buy();
    ASSERT_TRUE(stock().start);
    const float cashAfterPaying = Prefs::GetFloat(Keys::Cash);
    // Entries are separated by semicolons, with the amount after the x: two of product 1 under
    // licence 0, then one of furniture piece 0.
    EXPECT_EQ(Prefs::GetString(Keys::PendingOrder), "G0.1x2;F0x1");
    EXPECT_FLOAT_EQ(Prefs::GetFloat(Keys::PendingOrderTime), 30);

    runFor(12.5);
    // 30 - 12.5 leaves 17.5 seconds, but the stored value is still the last whole second, 18.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(Keys::PendingOrderTime), 18) << "kept to the second";
    restart();

    ASSERT_TRUE(stock().start) << "the order is under way again";
    ASSERT_EQ(stock().purchaseCards.size(), 2u);
    EXPECT_EQ(stock().purchaseCards[0]->product, &good(0, 1));
    EXPECT_EQ(stock().purchaseCards[0]->totalAmount, 2);
    EXPECT_FALSE(stock().purchaseCards[0]->close->interactable()) << "a paid cart is locked";
    // The countdown resumes from the stored 18, not from 17.5; the tolerance covers frames run
    // while starting.
    EXPECT_NEAR(stock().timeRemaining, 18, 0.1);
    EXPECT_FLOAT_EQ(GameStateHandler::instance->cash, cashAfterPaying) << "not paid twice";
    EXPECT_EQ(boxes(), 0u);

    // One second more than the 18 left, so the countdown surely ends.
    runFor(19);
    EXPECT_FALSE(stock().start);
    // One box for each unit ordered: 2 + 1.
    EXPECT_EQ(boxes(), 3u);
    // The stored order is cleared on delivery, which is why the next restart finds nothing to
    // resume.
    EXPECT_EQ(Prefs::GetString(Keys::PendingOrder), "");
    restart();
    EXPECT_FALSE(stock().start) << "a delivered order is not delivered again";
}

TEST_F(PendingOrderTest, a_stored_order_the_store_cannot_read_is_named_and_charges_nothing) {
    const float cash = GameStateHandler::instance->cash;
    // The first entry has the right form but names no product the store has, the second lacks the
    // form, and the third is valid. Being last, it shows that reading goes on past the bad ones.
    Prefs::SetString(Keys::PendingOrder, "G0.99x2;Zebra;G0.0x1");
    // The capture has to exist before restart(), since the warnings are logged while the station
    // starts.
    LogCapture log;
    restart();
    EXPECT_EQ(log.Count(LogLevel::Warning, {"PendingOrder", "G0.99x2"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"PendingOrder", "Zebra"}), 1);
    ASSERT_EQ(stock().purchaseCards.size(), 1u) << "what can be read is still delivered";
    EXPECT_EQ(stock().purchaseCards[0]->product, &good(0, 0));
    EXPECT_FLOAT_EQ(GameStateHandler::instance->cash, cash);
}

}  // namespace
}  // namespace rs::testing
