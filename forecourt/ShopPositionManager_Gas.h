#pragma once
// The three queue spots before the forecourt shop's counter, shared by every
// walk-in customer: the first spot is at the counter itself, the other two
// are waiting places behind it. Each customer decides every frame from these
// flags where it may go; nothing else arbitrates.

#include "platform/game_object.h"

namespace rs {

class ShopPositionManager_Gas : public Behaviour {
  public:
    static inline Ref<ShopPositionManager_Gas> insatnce;

    // Despite the names, true means a customer is inside that spot's zone
    // (the triggers tagged "First", "Second" and "Third").
    bool FirstPosFree = false;
    bool SecondPosFree = false;
    bool ThirdPosFree = false;
    // A customer has arrived at and holds that spot.
    bool FirstPosOccur = false;
    bool SecondPosOccur = false;
    bool ThirdPosOccur = false;

    void Awake() override;
};

}  // namespace rs
