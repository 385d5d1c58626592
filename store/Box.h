#pragma once
// A delivery box in the store: the goods (or the one piece of furniture) it
// carries and the units left in it. The player looks at a box and picks it up
// (E) into the hand, throws it (Z), or, looking at a shelf slot, sends its
// units one at a time onto the slot (C). A box is saved (GameStateSaver) when
// it is delivered, whenever it starts touching something (so a thrown box is
// saved where it lands) and again once it lies still there, and after each
// unit leaves it.
//
// A furniture box picked up starts the placement of its piece at once; the
// hands count as free meanwhile. The box stays saved until the piece stands
// and is saved (FurniturePlaced), so quitting in the middle of a placement
// loses nothing that was paid for: the box lies where it was at the next start.
// Three seconds after the pick-up it is hidden.
//
// The look rays, the `interactable` mask and the carried-box flag are the
// store input hub's (InputManager); the hand is GameStateHandler's `Hand`.

#include "platform/animation/animator.h"
#include "platform/graphics/outline.h"
#include "platform/physics/rigidbody.h"
#include "platform/routine.h"
#include "store/Product.h"
#include "store/ProductDisplay.h"
#include "store/ProductType.h"
#include "store/StoreLookTarget.h"

namespace rs {

class Box : public StoreLookTarget {
  public:
    using ProductType = rs::ProductType;

    static constexpr float kLookDepth = 0.5f;
    static constexpr float kLookLength = 5;
    static constexpr float kOutlineWidth = 10;
    static constexpr float kThrowForward = 10;
    static constexpr float kThrowUp = 3;
    // A furniture box is hidden this long after it was picked up.
    static constexpr double kFurnitureHideSeconds = 3;
    // A travelling unit has arrived this close to its place on the slot…
    static constexpr float kArrivalDistance = 0.05f;
    // …and gets there by these shares of the remaining way per second.
    static constexpr float kTravelRate = 15;
    static constexpr float kTurnRate = 10;
    static constexpr float kGrowRate = 10;
    static constexpr double kTravelStepSeconds = 0.01;

    Kind lookKind() const override { return Kind::DeliveryBox; }

    // Sale units, or one piece of furniture.
    ProductType productTypeInHand = ProductType::Product;
    // What the box carries; a record of the store's catalogue.
    const Product* productInHand = nullptr;
    // Its bool "IsOpened" opens the lid.
    Ref<Animator> animator;
    Ref<Outline> outline;
    Ref<Rigidbody> rb;
    // The player's view rests on this box this frame.
    bool PointerOver = false;
    bool inHand = false;
    // False while a unit travels to a shelf.
    bool canPlace = true;
    // The unit models inside have been built.
    bool Collected = false;
    // The unit models inside: a copy of the good's slot template.
    Ref<GameObject> pointsParent;
    // Where the unit models sit.
    Ref<Transform> container;
    // Units left in the box.
    int itemsAvailable = 0;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Picks the box up into the hand.
    void MouseButtonDown();
    void ThrowInHand();
    // Sends one unit towards the slot.
    void PlaceInHand(ProductDisplay& slot);
    // Builds the unit models inside the box.
    void Load();

    // The piece of furniture this box carried now stands in the store and is
    // saved: the box leaves the save (rewritten in this frame) and the scene.
    // Safe to call on a box already on its way out.
    void FurniturePlaced();

  private:
    bool LooksAtThisBox() const;
    ProductDisplay* SlotLookedAt() const;
    void Shelve(ProductDisplay& slot);
    void PointGuideLineAtFirstShelf() const;
    static void TurnOffGuideLine();
    void SetCollidersEnabled(bool enabled);
    void HideFurnitureBox();
    // Shows the first itemsAvailable unit models and destroys the rest.
    void UpdateDisplay();
    // One unit fewer, saved and redrawn.
    void remove();
    void Save();
    Routine Transport(Ref<ProductDisplay> slot);

    // Where a furniture box lay when it was picked up: where it lies when hidden.
    Vec3 liftedFrom_{0, 0, 0};
    Quat liftedRotation_{1, 0, 0, 0};
    // A furniture box handed to the placement takes no more keys.
    bool givenToPlacement_ = false;
    // Touched down and still moving: saved again once it lies still.
    bool settling_ = false;
};

}  // namespace rs
