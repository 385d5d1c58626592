#pragma once
// The litter basket: bought once on the office computer, then carried in the
// player's hand or put away.

#include "platform/game_object.h"

namespace rs {

class BasketManager_Gas : public Behaviour {
  public:
    static inline Ref<BasketManager_Gas> instance;

    // The basket is in the player's hand.
    bool basketPick = false;

    void Awake() override;
    // Takes the basket into the hand or puts it away; either way a carried
    // trash bag is released and the water gun goes back on its tank.
    void pickBasket();
};

}  // namespace rs
