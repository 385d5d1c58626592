#pragma once
// The forecourt shop's sale at the counter and its shelf displays. A deal
// lays 1 to 4 random goods out on the counter; the player scans each one
// (PlayerRaycastManager_Gas counts them in itemsscan); when the last is
// scanned the customer thanks the player, the shop's stock falls by one unit,
// the player earns 30 coins and 20 RP, and 2 s later the customer leaves.
//
// The five shelf displays each stand for two units of stock ("shopstock").

#include <vector>

#include "platform/game_object.h"

namespace rs {

class CustomerHandler_Gas;

class ShopItemBuyingManager_Gas : public Behaviour {
  public:
    static inline Ref<ShopItemBuyingManager_Gas> insatnace;

    static constexpr int kMaxItems = 4;
    static constexpr int kSaleCoins = 30;
    static constexpr int kSaleRp = 20;
    static constexpr double kThankYouSeconds = 2;
    // Units of stock the shelves hold, and units on one display.
    static constexpr int kShelfCapacity = 10;
    static constexpr int kUnitsPerDisplay = 2;

    // The counter: its children are the item slots, each with the item
    // models (tagged "ShopItem") as children, hidden until a sale shows one.
    Ref<GameObject> ItemsParent;
    // Items in the current sale, and how many of them are scanned.
    int items = 0;
    int itemsscan = 0;
    // The shelf displays; each stands for two units of the shop's stock.
    std::vector<Ref<GameObject>> ShopItems;

    void Awake() override;
    void Start() override;
    // Checks every frame whether the last item of the sale was scanned.
    void Update() override;

    // Lays out the items of a new sale on the counter.
    void ShowItems();
    // Ends the paid customer's visit: the bubble goes and the customer leaves.
    void DealDone();
    // Shows a display for every two units of stock (a last odd unit shows one too).
    void ActiveItems();
    // After a sale that leaves an even stock, hides the displays of the stock sold.
    void DisActiveItem();

    bool Selling() const { return scaning; }

  private:
    void CompleteSale();

    bool scaning = false;
    // The customer being paid, dismissed when DealDone runs.
    Ref<CustomerHandler_Gas> paid_;
};

// The speech bubble over a customer: the second child of the parent of its
// patience badge. Empty when the customer has none.
Ref<GameObject> SpeechBubble(const CustomerHandler_Gas& customer);

}  // namespace rs
