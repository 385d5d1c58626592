#pragma once
// Whether a piece of furniture is being placed. The placement manager derives
// from this class and answers from the piece it holds to place; the store's
// input hub asks it every frame to offer the placement buttons.

#include "platform/behaviour.h"

namespace rs {

class FurniturePlacementState : public Behaviour {
  public:
    virtual bool placementUnderWay() const = 0;
};

}  // namespace rs
