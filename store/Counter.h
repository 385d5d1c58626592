#pragma once
// The checkout counter. The shopper at the head of the queue puts its goods
// on the counter top (AddToCounter), where they are laid out in rows; the
// player steps behind the counter (counter mode, E) and taps each good to
// scan it, building a receipt of one card per good with its count and line
// total and a running total; the terminal completes the sale (Buy), which
// releases the shopper, clears the receipt and adds the total to the cash.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics/outline.h"
#include "platform/tween.h"
#include "platform/ui/text.h"
#include "store/Customer.h"
#include "store/Stack.h"
#include "store/StoreLookTarget.h"

namespace rs {

class CounterCard;

class Counter : public StoreLookTarget {
  public:
    static inline Ref<Counter> instance;

    // The look ray that finds the counter: from just in front of the camera, five units long.
    static constexpr float kLookDepth = 0.01f;
    static constexpr float kLookLength = 5;
    // Outline width while the player looks at the counter from the floor.
    static constexpr float kHighlightWidth = 10;
    // The pose the player is held in behind the counter, and how long the pull there takes.
    static constexpr Vec3 kStandingRotation{0, 288, 0};
    static constexpr Vec3 kViewRotation{12.156f, 0, 0};
    static constexpr float kPoseSeconds = 1;

    Kind lookKind() const override { return Kind::CheckoutCounter; }
    bool inCounterMode() const override { return toggle; }

    Ref<Transform> customerPoint;
    Ref<Transform> counterCardParent;
    Ref<Transform> end;
    // One receipt card; the object it makes carries a CounterCard.
    Template counterCardTemplate;
    Ref<Stack> stack;
    Ref<Transform> standingPoint;
    std::vector<Ref<CounterCard>> purchaseCards;
    std::vector<Ref<Text>> totalPriceText;
    Ref<Text> recivedText;  // kept for the layout; no logic reads it
    float totalprice = 0;
    // Counter mode: the player stands behind the counter.
    bool toggle = false;
    // What else counter mode puts away with the on-screen controls: read-outs
    // that would stand over the goods on the counter.
    std::vector<Ref<GameObject>> hiddenInCounterMode;

    // Puts one cart entry of shopper `c` on the counter; `cart` must live as long as `c`.
    // The goods of a sale are named "CounterProduct1", "CounterProduct2"… in the
    // order they are put down, so a script can tap each one.
    void AddToCounter(Cart& cart, Customer& c);
    // The player scanned cart entry `pd` of shopper `c`.
    void AddToCart(Cart& pd, Customer& c);
    // The terminal took a correct payment: the sale is complete.
    void Buy();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    bool LooksAtCounter() const;
    void SwitchCounterMode();
    void HoldPlayerAtCounter();
    void ReleasePlayer();
    CounterCard* CardFor(const Product& good) const;
    CounterCard* NewCard();
    void ShowTotal(const std::string& shown) const;

    Ref<Outline> outline_;
    int goodsPutDown_ = 0;
    // The pull to the standing point, the turn of the body and the tilt of the view.
    Tween toStandingPoint_, toStandingRotation_, toViewRotation_;
};

}  // namespace rs
