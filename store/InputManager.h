#pragma once
// The store's input hub. Every frame it looks at what the player's view
// centre rests on and shows exactly one group of on-screen buttons, or none:
// the product buttons while a box is carried, the placement buttons while a
// piece of furniture is being placed, the interaction buttons while the player
// looks at something usable. It turns the place and turn keys (P, R, L) and
// Escape into four events the furniture placement joins, routes the back key
// (settings, or closing the screen on top) and, on the forecourt, E to the
// action button the look ray offers, and holds the camera
// and the layer masks every other store look ray uses, and whether the player
// carries a box (`inhand`, set by the box).
//
// Fields are wired by the scene; a group left empty is simply not shown.

#include "platform/graphics/camera.h"
#include "platform/math.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/ActionEvent.h"
#include "store/FurniturePlacementState.h"

namespace rs {

enum class InputState {
    Product = 0,
    Placement = 1,
    interactButtons = 2,
    none = 3,
};

class InputManager : public Behaviour {
  public:
    static inline Ref<InputManager> instance;

    // The state choice's look ray: from half a unit in front of the camera, five units long.
    static constexpr float kLookDepth = 0.5f;
    static constexpr float kLookLength = 5;

    Ref<Text> testRack;  // kept for the layout; no logic reads it
    Ref<Camera> sceneCamera;
    Vec3 lastPosition{0, 0, 0};  // kept for the layout; no logic reads it
    int placementLayermask = 0;
    int interactable = 0;
    int ground = 0;
    int cullingmask = 0;  // kept for the layout; no logic reads it
    ActionEvent Place;
    ActionEvent Rotate_R;
    ActionEvent Rotate_L;
    ActionEvent Exit;
    Ref<GameObject> productsButtons;
    Ref<GameObject> PlacementButtons;
    Ref<GameObject> interactButtons;
    bool inhand = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void UpdateInputState(InputState state);
    // Whether any user-interface element lies under the pointer.
    bool IsPointerOverUI() const;

  private:
    void ChooseButtons();
    InputState StateFor(const GameObject& seen) const;
    bool placing() const;
    void RaiseKeyEvents();
    void BackKey();
    void UseKey();
    void UseKeyUp();

    Ref<FurniturePlacementState> placement_;
    // The fill button the use key went down on, let go when the key comes up.
    Ref<HoldButton> heldByUseKey_;
};

}  // namespace rs
