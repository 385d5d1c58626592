#pragma once
// The fuel truck that delivers an order of fuel to the station's tank.

#include "platform/game_object.h"

namespace rs {

class GasTruckManager_Gas : public Behaviour {
  public:
    // Unloads the truck into the station's tank once its tap is open.
    void StartFilling() {}
};

}  // namespace rs
