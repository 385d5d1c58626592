#pragma once
// Spins the coin sign above a vending machine about its own up axis.

#include "platform/game_object.h"

namespace rs {

class CoinRotate_Gas : public Behaviour {
  public:
    // Turns per second.
    float rotateSpeed = 0;

    void Update() override;
};

}  // namespace rs
