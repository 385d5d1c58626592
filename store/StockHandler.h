#pragma once
// The store's stock cart and its delivery. The player fills the cart with
// boxes of goods and furniture on the stock screen and pays for the whole
// cart at once from the store cash; a countdown of ten seconds per box then
// runs (or a rewarded video skips it) and the boxes drop at the delivery
// point, five units above it, falling onto one another.
//
// The cart is idle or under way: from a paid cart until its delivery nothing
// can be added, removed or cleared. A paid cart is kept in the store with
// what its countdown has left (to the second), so a game closed before the
// delivery finds the order under way again at the next start.
//
// It is also the scene's list of stocked shelf slots (StockedShelfSlots).

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/text.h"
#include "store/Product.h"
#include "store/StockedShelfSlots.h"

namespace rs {

class MediationHandler;
class PurchaseCard;

class StockHandler : public StockedShelfSlots {
  public:
    static inline Ref<StockHandler> instance;

    static constexpr float kSecondsPerBox = 10;
    // How far above the delivery point the boxes appear.
    static constexpr float kDropHeight = 5;

    // One cart line; the object it makes carries a PurchaseCard.
    Template purchaseCardTemplate;
    // Both offer the delivery at once for a rewarded video while it counts down.
    Ref<GameObject> RewardAdButton;
    Ref<GameObject> RewardAdButton1;
    Ref<Transform> CardUIParent;
    // Every place the cart total is shown.
    std::vector<Ref<Text>> totalPriceText;
    // The delivery box; its object carries a Box.
    Template Box;
    Ref<Transform> BoxPoint;
    // The cart, in order of first addition.
    std::vector<Ref<PurchaseCard>> purchaseCards;
    // Seconds until the delivery.
    float timeRemaining = 10;
    // An order is under way.
    bool start = false;
    // The countdown panel, shown exactly while an order is under way.
    Ref<GameObject> timecard;
    // Every place the countdown is shown.
    std::vector<Ref<Text>> time;
    Ref<MediationHandler> mediationHandler;

    void Awake() override;
    void Start() override;
    void Update() override;

    void AddToCart(const Product& product, int amount);
    // The cart's buy button.
    void Buy();
    // The cart's clear button.
    void Clear();
    // Drops every line's boxes and ends the order.
    void Done();
    // The reward buttons: a watched video delivers at once.
    void RewardedVide();
    // Shows the cart total.
    void UpdateDisplay();

    float CartTotal() const;
    // "mm:ss" of whole minutes and seconds; a negative time reads 00:00.
    static std::string DisplayTime(float seconds);

  private:
    PurchaseCard* LineFor(const Product& product) const;
    PurchaseCard* AddLine(const Product& product, float amount);
    void RecalculateCountdown();
    void LockCart();
    void SavePendingOrder();
    void SaveCountdown();
    void ResumePendingOrder();
    void ShowTotal(float total);
    void ShowRewardButtons(bool shown);
    void PointGuideLineAtBoxPoint(bool atBoxPoint);

    // The whole seconds of the countdown last written to the store.
    int savedSeconds_ = -1;
};

}  // namespace rs
