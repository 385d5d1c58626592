#include "store/InputManager.h"

#include "frame/ClosableScreen.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/Settings.h"
#include "frame/instance_rules.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "store/StoreLookTarget.h"
#include "store/centre_look_ray.h"

namespace rs {
namespace {

bool Is(const GameObject& object, StoreLookTarget::Kind kind) {
    for (StoreLookTarget* target : object.GetComponents<StoreLookTarget>()) {
        if (target->lookKind() == kind)
            return true;
    }
    return false;
}

// The counter's parts (its top, its till) count as the counter.
const StoreLookTarget* CounterAbove(const GameObject& object) {
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        for (StoreLookTarget* target : at->gameObject().GetComponents<StoreLookTarget>()) {
            if (target->lookKind() == StoreLookTarget::Kind::CheckoutCounter)
                return target;
        }
    }
    return nullptr;
}

void Show(const Ref<GameObject>& group, bool shown) {
    if (GameObject* object = group.get())
        object->SetActive(shown);
}

}  // namespace

void InputManager::Awake() {
    RegisterOverwrite(instance, *this);
}

void InputManager::Start() {
    // The placement manager is part of the scene from its start.
    placement_ = FindObjectOfType<FurniturePlacementState>(true);
}

void InputManager::Update() {
    ChooseButtons();
    RaiseKeyEvents();
}

void InputManager::ChooseButtons() {
    RaycastHit hit;
    const bool seen = CentreLookHit(kLookDepth, kLookLength, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore, hit);
    if (seen)
        UpdateInputState(StateFor(hit.collider->gameObject()));
    else if (!inhand)
        UpdateInputState(InputState::none);
    // Looking at nothing with a box in hand keeps the product buttons up.
}

// Placing outranks carrying, carrying outranks using, and using outranks nothing.
InputState InputManager::StateFor(const GameObject& seen) const {
    if (placing())
        return InputState::Placement;
    if (inhand)
        return InputState::Product;
    const StoreLookTarget* counter = CounterAbove(seen);
    const bool usable = Is(seen, StoreLookTarget::Kind::PlacedFurniture) ||
                        Is(seen, StoreLookTarget::Kind::DeliveryBox) ||
                        Is(seen, StoreLookTarget::Kind::OpenSign) ||
                        (counter && !counter->inCounterMode());
    return usable ? InputState::interactButtons : InputState::none;
}

bool InputManager::placing() const {
    const FurniturePlacementState* placement = placement_.get();
    return placement && placement->placementUnderWay();
}

void InputManager::UpdateInputState(InputState state) {
    const struct {
        const Ref<GameObject>& group;
        bool shown;
    } groups[] = {{productsButtons, state == InputState::Product},
                  {PlacementButtons, state == InputState::Placement},
                  {interactButtons, state == InputState::interactButtons}};
    // Hide before showing, so two groups are never up at once. A group that
    // stays up is left alone: switching it off and on would drop a finger
    // resting on one of its buttons.
    for (const auto& entry : groups) {
        if (!entry.shown)
            Show(entry.group, false);
    }
    for (const auto& entry : groups) {
        if (entry.shown)
            Show(entry.group, true);
    }
}

void InputManager::RaiseKeyEvents() {
    const Input& input = Engine::Current().input();
    if (input.GetKeyDown(KeyCode::P))
        Place.Invoke();
    if (input.GetKeyDown(KeyCode::R))
        Rotate_R.Invoke();
    if (input.GetKeyDown(KeyCode::L))
        Rotate_L.Invoke();
    if (input.GetKeyDown(KeyCode::Escape)) {
        Exit.Invoke();
        BackKey();
    }
    if (input.GetKeyDown(KeyCode::E))
        UseKey();
    if (input.GetKeyUp(KeyCode::E))
        UseKeyUp();
}

// The back key (Escape, the on-screen back button, a gamepad's back) closes
// the settings panel when it is up, else the screen on top, else opens the
// settings panel.
void InputManager::BackKey() {
    Settings* settings = Settings::instance.get();
    if (settings && settings->shown()) {
        settings->BackKey();
        return;
    }
    if (CloseTopScreen())
        return;
    if (settings)
        settings->BackKey();
}

// On the forecourt E presses the action button the look ray offers, as a tap
// on it would, and on the pump's filling panel holds its fill button for as
// long as it is held; while a screen is up the world behind it is out of
// reach. The store's own E actions (boxes, the counter, the sign) read the
// key themselves.
void InputManager::UseKey() {
    if (TopOpenScreen())
        return;
    if (Settings* settings = Settings::instance.get(); settings && settings->shown())
        return;
    PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get();
    if (!hands)
        return;
    if (HoldButton* fill = hands->ShownFillButton()) {
        fill->OnPointerDown({});
        heldByUseKey_ = fill;
        return;
    }
    hands->PressShownAction();
}

void InputManager::UseKeyUp() {
    if (HoldButton* fill = heldByUseKey_.get())
        fill->OnPointerUp({});
    heldByUseKey_ = nullptr;
}

bool InputManager::IsPointerOverUI() const {
    return rs::IsPointerOverUI();
}

}  // namespace rs
