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
//
// One placement at a time: a start asked for while one is under way is
// refused (the first one's piece would be lost in the air otherwise). Every
// placement ends with the store's navigation mesh baked again round the piece,
// so shoppers walk round it from the next step on.

#include <string>

#include "platform/engine.h"
#include "platform/physics/bounds.h"
#include "store/ActionEvent.h"
#include "store/FurniturePlacementState.h"
#include "store/Product.h"

namespace rs {

class Box;
class PreviewSystem;

class PlacmentManager : public FurniturePlacementState {
  public:
    static inline Ref<PlacmentManager> instance;

    // Where the preview floats: this far in front of the camera, found on the
    // floor by a ray this long straight down.
    static constexpr float kPreviewDistance = 3;
    static constexpr float kGroundRayLength = 10;
    // The preview eases towards its target by frame time × this each frame.
    static constexpr float kEasing = 10;
    static constexpr float kQuarterTurn = 90;
    static constexpr const char* kBlockedMessage = "U Can't Place Here";
    static constexpr const char* kWallTag = "Wall";

    // What a placement puts down. Both kinds show a preview made from the
    // piece's template; a new piece is made from it too, a standing piece is
    // moved itself.
    struct ObjectToSpawn {
        Template piece;
        // Set for a re-placement: the piece standing in the store.
        Ref<GameObject> standing;
        bool rePlacement = false;

        explicit operator bool() const { return static_cast<bool>(piece); }
    };

    Ref<PreviewSystem> previewSystem;
    ObjectToSpawn objectToSpawn;
    // Raised after every piece set down.
    ActionEvent OnObjectPlaced;
    // The furniture's catalogue record.
    const Product* product = nullptr;
    // Degrees about the vertical axis, a multiple of 90 below 360; kept from
    // one placement to the next.
    float yAngle = 0;
    // The preview's spot is free (worked out every frame of a placement).
    bool CanPlace = false;

    bool placementUnderWay() const override;

    // A new piece: `piece` is its template (the product's Mesh). `fromBox`,
    // when given, is the furniture box it came out of; once the piece is
    // placed the box is told (Box::FurniturePlaced) and leaves the save in the
    // same frame as the piece joins it.
    void StartPlacement(const Template& piece, const Product& product, Box* fromBox = nullptr);
    // A piece already standing in the store (its PickAble hands it over).
    void StartRePlacement(GameObject& standing, const Product& product);
    void RotateToRight();
    void RotateToLeft();
    // The place key during a new placement: nothing happens on a taken spot.
    void PlaceObject();
    // The place key during a re-placement: a taken spot is said so.
    void RePlaceObject();
    void StopPlacement();

    void Awake() override;
    void Update() override;

  private:
    bool Begin(ObjectToSpawn subject, const Product& product, const Vec3& at, const Quat& turn);
    // The floor point in front of the player.
    Vec3 Target() const;
    // Whether the preview's box touches no furniture and no wall.
    bool SpotIsFree() const;
    // A piece now standing where the preview was: its record, saved, walked round.
    void Settle(GameObject& piece);
    void JoinKeys();
    void LeaveKeys();

    Ref<Box> fromBox_;
    // Where a re-placed piece stood, for the navigation mesh.
    Bounds vacated_;
    bool hasVacated_ = false;
};

}  // namespace rs
