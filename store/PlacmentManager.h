#pragma once
// The store's one furniture placement controller. A placement is under way
// exactly while `objectToSpawn` is set: a new piece (from a furniture box)
// or a standing piece being moved. While it runs, a preview of the piece
// floats on the floor three units in front of the player, turns in quarter
// turns and is tinted by whether its spot is free; the place key puts the
// piece there and saves it.
//
// A new piece from a furniture box keeps that box in the save until the piece
// stands and is saved, so quitting in the middle of a placement loses nothing
// that was paid for: the box is found again at the next start.

#include "platform/engine.h"
#include "store/FurniturePlacementState.h"
#include "store/Product.h"

namespace rs {

class Box;

class PlacmentManager : public FurniturePlacementState {
  public:
    static inline Ref<PlacmentManager> instance;

    bool placementUnderWay() const override;

    // A new piece: `piece` is its template (the product's Mesh). `fromBox`,
    // when given, is the furniture box it came out of; once the piece is
    // placed the box is told (Box::FurniturePlaced) and leaves the save in the
    // same frame as the piece joins it.
    void StartPlacement(const Template& piece, const Product& product, Box* fromBox = nullptr);

    void Awake() override;
};

}  // namespace rs
