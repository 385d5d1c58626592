#pragma once
// A volume that tells the scene when the player steps in and out of it: the
// purchase spot of a vending machine for sale offers the machine while the
// player stands on it.

#include "platform/game_object.h"
#include "platform/ui/ui_event.h"

namespace rs {

class VendingTriggerHandler : public Behaviour {
  public:
    // Called when an object tagged "Player" enters the volume, and when it leaves.
    UiEvent<> TriggerEnter;
    UiEvent<> TriggerExit;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace rs
