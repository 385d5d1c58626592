#pragma once
// The litter basket: bought once on the office computer, then carried in the
// player's hand or put away.

#include "platform/game_object.h"

namespace rs {

class BasketManager_Gas : public Behaviour {
  public:
    static inline Ref<BasketManager_Gas> instance;

    static constexpr int kPrice = 5;

    // The basket is in the player's hand.
    bool basketPick = false;
    // The basket model in the hand.
    Ref<GameObject> Basket;

    void Awake() override;
    // The office computer's basket order: bought once, for the first task.
    void BasketOrder();
    // Takes the basket into the hand or puts it away; either way a carried
    // trash bag is released and the water gun goes back on its tank.
    void pickBasket();
};

}  // namespace rs
