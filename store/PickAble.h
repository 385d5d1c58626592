#pragma once
// A piece of furniture standing in the store that the player can pick up
// again and move. While the view centre rests on it, it is outlined; E, with
// no box in hand and no other placement under way, hands it to the placement
// manager and lifts it out of the way while its preview stands in for it.
//
// A piece counts as placed from the moment it is made: the pieces the saver
// rebuilds at start and a new game's first shelf are placed furniture.

#include "store/StoreLookTarget.h"

namespace rs {

class Outline;

class PickAble : public StoreLookTarget {
  public:
    // The camera's ray through the view centre reaches this far.
    static constexpr float kLookLength = 5;
    static constexpr float kOutlineWidth = 10;
    // A picked-up piece waits this far above its spot until it is put down.
    static constexpr float kLiftHeight = 25;

    bool Added = false;  // kept for the layout; no logic reads it
    bool IsPlaced = true;

    Kind lookKind() const override { return Kind::PlacedFurniture; }

    void Update() override;

  private:
    bool LookedAt() const;
    void PickUp();
};

}  // namespace rs
