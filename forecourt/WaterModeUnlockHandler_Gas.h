#pragma once
// The offer to unlock the car wash, shown at its spot on the forecourt.

#include "platform/game_object.h"

namespace rs {

class WaterModeUnlockHandler_Gas : public Behaviour {
  public:
    static inline Ref<WaterModeUnlockHandler_Gas> instance;

    // The offer panel; it grows in while the player stands on the spot.
    Ref<GameObject> UnLockPanne;

    // Shows the spot where the car wash is offered; the offer comes with the car wash.
    void UnlockTrigeer() {}
};

}  // namespace rs
