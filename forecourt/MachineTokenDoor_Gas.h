#pragma once
// The coin door of a vending machine.

#include "platform/game_object.h"

namespace rs {

class MachineTokenDoor_Gas : public Behaviour {
  public:
    // Opens the door and hands the machine's coins to the player.
    void MachineDoorOpen() {}
};

}  // namespace rs
