// The stock screen as WireStockScreen builds it, beside hand-made store
// managers holding the game's catalogue: the player opens it from the HUD,
// orders from a card, pays, and the delivery box lands at the drop point.

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/stock_screen.h"
#include "scenes/station/ui_kit.h"
#include "store/Box.h"
#include "store/DisplayCard.h"
#include "store/GameStateHandler.h"
#include "store/GameStateSaver.h"
#include "store/OrderHandler.h"
#include "store/StockHandler.h"
#include "store/store_catalogue.h"
#include "support/engine_test.h"

namespace rs::testing {
namespace {

// The screen is wired after the managers exist, and two frames run before a test body starts. The
// StockHandler is not made by hand here, so the test checks its instance before using it.
class StockScreenTest : public EngineTest {
  protected:
    StockScreenTest() {
        GameObject& managers = make("StoreManagers");
        order = &make("OrderHandler", &managers.transform()).AddComponent<OrderHandler>();
        // The same catalogue is the yardstick later: one placeable card is expected for each
        // placeable product in it.
        order->UseCatalogue(GameCatalogue());
        make("GameStateSaver", &managers.transform()).AddComponent<GameStateSaver>();
        store = &make("GameStateHandler", &managers.transform()).AddComponent<GameStateHandler>();
        make("BoxPoint").transform().setPosition({8, 0, 22});
        station::StationParts parts;
        parts.hud.hud = &station::UiCanvas("HUD", nullptr, 0);
        station::WireStockScreen(parts);
        runFrames(2);
    }

    // Invokes the click event directly, so no pointer position or hit test is involved. A missing
    // button ends only this helper with a failure; the calling test carries on.
    void tap(const std::string& name) {
        Button* button = station::Named(name).GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        button->onClick.Invoke();
    }

    OrderHandler* order = nullptr;
    GameStateHandler* store = nullptr;
};

TEST_F(StockScreenTest, should_order_from_a_card_and_drop_the_box_at_the_delivery_point) {
    StockHandler* stock = StockHandler::instance.get();
    ASSERT_NE(stock, nullptr);
    EXPECT_TRUE(GameStateSaver::instance->deliveryBox);
    ASSERT_FALSE(order->orderUiSpawned.empty());
    EXPECT_EQ(order->orderUi_Placables_Spawned.size(), GameCatalogue().Placeables.products.size());
    EXPECT_FALSE(station::Named("StockPannel").activeSelf());

    tap("StoreStockBtn");
    EXPECT_TRUE(station::Named("StockPannel").activeSelf());
    // The spawned list is not typed as DisplayCard, so the cast both checks the card's type and
    // gives access to its fields.
    auto* card = dynamic_cast<DisplayCard*>(order->orderUiSpawned[0].get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Title->text(), card->product->Name);
    card->addToCart->onClick.Invoke();
    ASSERT_EQ(stock->purchaseCards.size(), 1u);
    // Set before buying, so the outcome does not depend on the starting balance.
    store->cash = 10000;
    tap("BuyBtn");
    ASSERT_TRUE(stock->start);
    runFrames(1);
    EXPECT_TRUE(station::Named("timecard").activeSelf());
    EXPECT_TRUE(station::Named("RewardAdButton1").activeSelf());

    // One card was bought, so one box's delivery time is enough; the extra second leaves room for
    // frame steps.
    runFor(StockHandler::kSecondsPerBox + 1);
    const std::vector<Box*> boxes = FindObjectsOfType<Box>();
    ASSERT_EQ(boxes.size(), 1u);
    // The box must hold the product of the very card that was tapped, filled with a full shelf's
    // units.
    EXPECT_EQ(boxes[0]->productInHand, card->product);
    EXPECT_EQ(boxes[0]->itemsAvailable, card->product->totalUnitsInShelf);
    EXPECT_FALSE(station::Named("timecard").activeSelf());
    EXPECT_FALSE(station::Named("RewardAdButton1").activeSelf());
}

}  // namespace
}  // namespace rs::testing
