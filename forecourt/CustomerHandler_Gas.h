#pragma once
// A walk-in customer of the forecourt shop, queueing for the counter.

#include "platform/game_object.h"

namespace rs {

class CustomerHandler_Gas : public Behaviour {
  public:
    // The sale has started; the customer waits for the scan.
    bool DealStart = false;
    // The customer is done with the shop, served or not.
    bool DealDone = false;
    // Patience left, in seconds.
    float TimeToWait = 0;
    // The customer stands at the counter.
    bool FirstPosOccur = false;
    // The patience badge over the customer and its gauge.
    Ref<GameObject> TimerImage;
    Ref<GameObject> FillImage;
};

}  // namespace rs
