/*
 * Drives a delivery box from a per-frame poll: Update casts the look ray, reads the keys and hands
 * over to the pick-up, the throw or the shelving. The flags inHand, canPlace, givenToPlacement_
 * and settling_ decide which of these is open, and the carried flag in InputManager keeps a second
 * box from being lifted while goods are in the hand. Goods leave through Shelve, PlaceInHand and
 * the Transport routine, which spans many frames and books a unit only on arrival. Furniture goes
 * to PlacmentManager instead, and the box then waits for HideFurnitureBox and FurniturePlaced.
 */
#include "store/Box.h"

#include <algorithm>

#include "frame/MessageSystem.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "store/GameStateHandler.h"
#include "store/GameStateSaver.h"
#include "store/InputManager.h"
#include "store/PlacmentManager.h"
#include "store/ProductContainer.h"
#include "store/StockedShelfSlots.h"
#include "store/TutorialHandler.h"
#include "store/centre_look_ray.h"

namespace rs {
namespace {

bool KeyDown(KeyCode key) {
    return Engine::Current().input().GetKeyDown(key);
}

// Without the input hub the mask is 0, which selects no layer, so the look ray has nothing to hit.
int InteractableLayers() {
    const InputManager* input = InputManager::instance.get();
    return input ? input->interactable : 0;
}

void SetCarrying(bool carrying) {
    if (InputManager* input = InputManager::instance.get())
        input->inhand = carrying;
}

// The flag sits in the hub rather than in a box, so each box can tell that another one is being
// carried.
bool Carrying() {
    const InputManager* input = InputManager::instance.get();
    return input && input->inhand;
}

bool Placing() {
    const PlacmentManager* placement = PlacmentManager::instance.get();
    return placement && placement->placementUnderWay();
}

// The store's centre look ray against the boxes and shelf slots.
bool LookRay(RaycastHit& hit, QueryTriggerInteraction triggers) {
    return CentreLookHit(Box::kLookDepth, Box::kLookLength, InteractableLayers(), triggers, hit);
}

StoreGuideLine* GuideLine() {
    TutorialHandler* tutorial = TutorialHandler::instance.get();
    return tutorial ? tutorial->navmeshPath.get() : nullptr;
}

}  // namespace

void Box::Awake() {
    // References already set are kept; only empty ones are looked up on the box's own object.
    if (!outline)
        outline = GetComponent<Outline>();
    if (!rb)
        rb = GetComponent<Rigidbody>();
    canPlace = true;
    Collected = false;
}

void Box::Update() {
    PointerOver = LooksAtThisBox();
    // The hands are on the piece while furniture is placed.
    if (PointerOver && !inHand && KeyDown(KeyCode::E) && !Carrying() && !Placing()) {
        PointGuideLineAtFirstShelf();
        MouseButtonDown();
    }
    // A furniture box still has inHand set until it is hidden, so givenToPlacement_ is what keeps
    // Z from throwing it during the placement.
    if (inHand && !givenToPlacement_ && KeyDown(KeyCode::Z))
        ThrowInHand();
    // canPlace is false while a unit travels, so pressing C again cannot start a second one before
    // the first is booked.
    if (productTypeInHand == ProductType::Product && inHand && canPlace && KeyDown(KeyCode::C)) {
        if (ProductDisplay* slot = SlotLookedAt())
            Shelve(*slot);
    }
    // OnCollisionEnter sets settling_. If the box is picked up before it rests, the flag stays set
    // and the save waits until the box is out of the hand and its body sleeps.
    if (settling_ && !inHand && rb && rb->IsSleeping()) {
        settling_ = false;
        Save();
    }
    if (Outline* glow = outline.get())
        glow->width = PointerOver ? kOutlineWidth : 0;
    if (Animator* lid = animator.get())
        lid->SetBool("IsOpened", inHand);
}

// The collider hit may sit on a child object of the box, so the hit is tested against the box's
// whole hierarchy.
bool Box::LooksAtThisBox() const {
    RaycastHit hit;
    return LookRay(hit, QueryTriggerInteraction::UseGlobal) &&
           hit.collider->transform().IsChildOf(&transform());
}

// Triggers are ignored here, so a trigger volume in front of a shelf does not stop the ray. The
// slot has to be on the same object as the collider that was hit; parents are not searched.
ProductDisplay* Box::SlotLookedAt() const {
    RaycastHit hit;
    if (!LookRay(hit, QueryTriggerInteraction::Ignore))
        return nullptr;
    return hit.collider->gameObject().GetComponent<ProductDisplay>();
}

void Box::Shelve(ProductDisplay& slot) {
    if (itemsAvailable <= 0) {
        ShowMessage("Box is empty");
        return;
    }
    const ProductContainer* furniture = slot.productContainer.get();
    // The furniture must be of the type the good requires. A slot without a pointParent accepts a
    // change of product, while one that has it accepts only the product it already holds.
    const bool fits = productInHand && furniture &&
                      furniture->containerType == productInHand->requriedContainerType &&
                      (!slot.pointParent || slot.product == productInHand);
    if (!fits) {
        ShowMessage("U Can't Place Here");
        return;
    }
    slot.product = productInHand;
    slot.Load();
    Prefs::SetInt(Keys::FirstTimeBuy, 1);
    TurnOffGuideLine();
    // Room is checked before the routine starts, because Transport asks the slot for its next
    // place straight away.
    if (slot.CanGetNextPos())
        PlaceInHand(slot);
    else
        ShowMessage("U Can't Place Here");
}

// The line leads to the first saved container only while FirstTimeBuy is stored as 0. Shelve sets
// it to 1, after which a pick-up passes a null destination.
void Box::PointGuideLineAtFirstShelf() const {
    StoreGuideLine* line = GuideLine();
    if (!line || !Prefs::HasKey(Keys::FirstTimeBuy))
        return;
    Transform* firstShelf = nullptr;
    const GameStateSaver* saver = GameStateSaver::instance.get();
    if (SavedInt(Keys::FirstTimeBuy) == 0 && saver && !saver->Containers.empty()) {
        if (ProductContainer* first = saver->Containers.front().get())
            firstShelf = &first->transform();
    }
    line->SetDestination(firstShelf);
}

void Box::TurnOffGuideLine() {
    if (StoreGuideLine* line = GuideLine()) {
        line->SetDestination(nullptr);
        line->setEnabled(false);
        line->Hide();
    }
}

// Everything that changes state comes after the check for the hand, so a failed pick-up leaves the
// box, its body and the carried flag as they were.
void Box::MouseButtonDown() {
    const GameStateHandler* store = GameStateHandler::instance.get();
    Transform* hand = store ? store->Hand.get() : nullptr;
    if (!hand) {
        Log::Error("the store has no hand to carry a delivery box in; the box stays where it is");
        return;
    }
    // Remembered before the box is parented to the hand, as HideFurnitureBox needs the place where
    // it lay.
    liftedFrom_ = transform().position();
    liftedRotation_ = transform().rotation();
    transform().SetParent(hand, false);
    transform().setLocalPosition({0, 0, 0});
    transform().setLocalRotation(Quat(1, 0, 0, 0));
    if (Rigidbody* body = rb.get())
        body->isKinematic = true;
    inHand = true;
    canPlace = true;
    SetCarrying(true);
    if (productTypeInHand == ProductType::Displayer) {
        // The piece is placed from the hands-free placement; the box only waits to be told.
        SetCarrying(false);
        // Set before the placement starts, and not cleared again in this class: from here on the
        // box ignores Z and no longer saves itself on a collision.
        givenToPlacement_ = true;
        if (PlacmentManager* placement = PlacmentManager::instance.get();
            placement && productInHand)
            placement->StartPlacement(productInHand->Mesh, *productInHand, this);
        else
            Log::Error("a furniture box was opened, but the store cannot place furniture");
        Invoke([this] { HideFurnitureBox(); }, kFurnitureHideSeconds, "HideFurnitureBox");
    } else if (!Collected) {
        // The unit models are built at the first pick-up only; Collected keeps later pick-ups from
        // repeating it.
        Load();
        Collected = true;
    }
    // Disabled colliders are not hit by rays, so the carried box cannot block the view of the
    // shelf slots. ThrowInHand enables them again.
    SetCollidersEnabled(false);
}

void Box::ThrowInHand() {
    transform().SetParent(nullptr, true);
    if (Rigidbody* body = rb.get()) {
        // The body has to stop being kinematic first, since forces do not move a kinematic body.
        body->isKinematic = false;
        // The hand's motion is no throw: only the impulse sends the box off.
        body->setVelocity(Vec3(0));
        body->setAngularVelocity(Vec3(0));
        const Camera* camera = StoreCamera();
        const Vec3 forward = camera ? ViewDirection(*camera) : Vec3(0);
        // With a level view the impulse is 10 forward and 3 up. Without a camera, forward is zero
        // and only the upward part remains.
        body->AddForce(kThrowForward * forward + kThrowUp * Vec3(0, 1, 0), ForceMode::Impulse);
    }
    inHand = false;
    SetCarrying(false);
    SetCollidersEnabled(true);
}

void Box::SetCollidersEnabled(bool enabled) {
    for (Collider* shape : gameObject().GetComponentsInChildren<Collider>(true))
        shape->setEnabled(enabled);
}

// Put back where it lay before it is hidden, so whatever saves it meanwhile
// saves it there, and it is found there if the game ends before the piece stands.
void Box::HideFurnitureBox() {
    transform().SetParent(nullptr, false);
    transform().SetPositionAndRotation(liftedFrom_, liftedRotation_);
    inHand = false;
    gameObject().SetActive(false);
}

void Box::FurniturePlaced() {
    // A second call finds the destruction pending and returns, so the box is taken out of the save
    // once.
    if (gameObject().destroyPending())
        return;
    if (GameStateSaver* saver = GameStateSaver::instance.get())
        saver->RemoveBox(Ref<Box>(this));
    Destroy(gameObject());
}

void Box::OnCollisionEnter(const Collision&) {
    if (givenToPlacement_)
        return;
    Save();
    settling_ = true;
}

void Box::Save() {
    if (GameStateSaver* saver = GameStateSaver::instance.get())
        saver->SetBox(*this);
}

void Box::Load() {
    // Existing models are never built twice; a caller that wants them rebuilt must reset
    // pointsParent first, as Transport does.
    if (pointsParent || !productInHand || !productInHand->DisplayPoints)
        return;
    Transform* inside = container ? container.get() : &transform();
    GameObject& units = Instantiate(productInHand->DisplayPoints, inside);
    units.transform().setLocalPosition({0, 0, 0});
    units.transform().setLocalRotation(Quat(1, 0, 0, 0));
    units.transform().setLocalScale(Vec3(1));
    pointsParent = &units;
    UpdateDisplay();
}

void Box::UpdateDisplay() {
    GameObject* units = pointsParent.get();
    if (!units)
        return;
    const Transform& points = units->transform();
    for (int i = 0; i < points.childCount(); ++i) {
        GameObject& unit = points.GetChild(i)->gameObject();
        // With 5 units left and 8 models, indices 0 to 4 are shown and 5 to 7 are destroyed.
        if (i > itemsAvailable - 1)
            Destroy(unit);
        else
            unit.SetActive(true);
    }
}

// The count drops first, because both the save and the redraw read it.
void Box::remove() {
    --itemsAvailable;
    Save();
    UpdateDisplay();
}

void Box::PlaceInHand(ProductDisplay& slot) {
    StartRoutine(Transport(&slot));
}

// Flies the first unit model to the slot's next place, then books it. The slot and the unit are
// held as Refs, since either may be destroyed while the routine waits.
Routine Box::Transport(Ref<ProductDisplay> slot) {
    canPlace = false;
    Ref<GameObject> unit;
    if (GameObject* units = pointsParent.get(); units && units->transform().childCount() > 0)
        unit = &units->transform().GetChild(0)->gameObject();
    const Vec3 targetPosition = slot->GetNextPos();
    const Quat targetRotation = slot->GetNextRot();
    const Vec3 targetScale = slot->GetNextScale();
    if (unit) {
        // Detached with its world position kept, so the unit travels on its own even if the box is
        // moved or thrown.
        unit->transform().SetParent(nullptr, true);
        StepClock clock;
        for (;;) {
            GameObject* moving = unit.get();
            if (!moving) {
                canPlace = true;
                co_return;
            }
            Transform& at = moving->transform();
            if (glm::distance(at.position(), targetPosition) <= kArrivalDistance)
                break;
            const float dt = clock.Step();
            // A step of 0.01 s covers 0.15 of the remaining way. The clamp matters on slow frames:
            // 0.1 s would give 1.5 and overshoot the place.
            at.setPosition(
                glm::mix(at.position(), targetPosition, std::clamp(dt * kTravelRate, 0.0f, 1.0f)));
            at.setRotation(
                glm::slerp(at.rotation(), targetRotation, std::min(dt * kTurnRate, 1.0f)));
            at.setLocalScale(
                glm::mix(at.localScale(), targetScale, std::clamp(dt * kGrowRate, 0.0f, 1.0f)));
            co_await Wait(kTravelStepSeconds);
        }
        Destroy(*unit);
    }
    // Only a slot still holding this good with room left takes the unit;
    // otherwise it stays counted in the box.
    ProductDisplay* target = slot.get();
    if (target && target->product == productInHand && target->CanGetNextPos()) {
        target->Add();
        if (StockedShelfSlots* stocked = StockedShelfSlots::Current())
            stocked->AddProduct(*target);
        remove();
    } else if (GameObject* units = pointsParent.get()) {
        // The travelling model is already gone but the count has not changed, so the whole set is
        // rebuilt to match itemsAvailable.
        Destroy(*units);
        pointsParent.reset();
        Load();
    }
    canPlace = true;
}

}  // namespace rs
