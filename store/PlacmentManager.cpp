/*
 * Runs one furniture placement from start to finish. StartPlacement and StartRePlacement both go
 * through Begin, which fills the shared state, shows the preview and joins the keys. Update then
 * judges the preview's spot each frame and eases it towards the floor point ahead. The place key
 * leads to PlaceObject or RePlaceObject, which use the CanPlace left by the last Update and end in
 * Settle; that saves the piece, patches the navigation mesh and calls StopPlacement.
 */
#include "store/PlacmentManager.h"

#include <algorithm>
#include <vector>

#include "frame/MessageSystem.h"
#include "frame/instance_rules.h"
#include "platform/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/physics.h"
#include "store/Box.h"
#include "store/GameStateSaver.h"
#include "store/InputManager.h"
#include "store/PickAble.h"
#include "store/PreviewSystem.h"
#include "store/ProductContainer.h"
#include "store/centre_look_ray.h"
#include "store/furniture_template.h"

namespace rs {
namespace {

constexpr float kFullTurn = 360;

// The turn about the vertical axis, 0 up to 360. A turn eased down to 0 may
// read back as a hair under 360, which would send the blend the long way round.
float Yaw(const Transform& pose) {
    const float yaw = pose.eulerAngles().y;
    // A reading of 359.995 becomes -0.005, so a blend towards 0 moves by a hair instead of running
    // down through a whole turn.
    return yaw > kFullTurn - 0.01f ? yaw - kFullTurn : yaw;
}

// The walk starts at the collider's own transform, so a collider on root itself counts too.
bool IsUnder(const Collider& collider, const GameObject& root) {
    for (const Transform* at = &collider.transform(); at; at = at->parent()) {
        if (&at->gameObject() == &root)
            return true;
    }
    return false;
}

void UpdateNavigation(std::vector<Bounds> changed) {
    NavigationSystem* navigation = Engine::Current().FindSystem<NavigationSystem>();
    if (navigation && navigation->hasMesh() && !changed.empty())
        navigation->RebuildAround(changed);
}

}  // namespace

void PlacmentManager::Awake() {
    RegisterOverwrite(instance, *this);
}

bool PlacmentManager::placementUnderWay() const {
    return static_cast<bool>(objectToSpawn);
}

void PlacmentManager::StartPlacement(const Template& piece, const Product& product, Box* fromBox) {
    // The box is remembered only once Begin has accepted: a refused start must not replace the box
    // of the placement already running.
    if (Begin({piece, {}, false}, product, Target(), QuatFromEuler({0, yAngle, 0})))
        fromBox_ = fromBox;
}

void PlacmentManager::StartRePlacement(GameObject& standing, const Product& product) {
    const Transform& pose = standing.transform();
    if (!Begin({product.Mesh, &standing, true}, product, pose.position(), pose.rotation()))
        return;
    // Read after Begin, which clears hasVacated_, and before PickAble lifts the piece, so the
    // bounds are those of the spot it leaves.
    const NavObstacle* obstacle = standing.GetComponent<NavObstacle>();
    hasVacated_ = obstacle != nullptr;
    if (obstacle)
        vacated_ = obstacle->worldBounds();
}

bool PlacmentManager::Begin(ObjectToSpawn subject, const Product& record, const Vec3& at,
                            const Quat& turn) {
    // Every refusal comes before the first write, so a failed start leaves a running placement as
    // it was.
    if (placementUnderWay()) {
        Log::Warning("\"" + record.Name + "\" is not picked up: \"" +
                     (product ? product->Name : std::string("a piece")) +
                     "\" is still being placed");
        return false;
    }
    if (!subject.piece) {
        Log::Warning("\"" + record.Name + "\" has no model to place");
        return false;
    }
    PreviewSystem* preview = previewSystem.get();
    if (!preview) {
        Log::Error("the placement manager has no preview system; \"" + record.Name +
                   "\" cannot be placed");
        return false;
    }
    objectToSpawn = std::move(subject);
    // Held by address, so the record must outlive the placement; Settle hands the same address to
    // the container.
    product = &record;
    CanPlace = false;
    hasVacated_ = false;
    fromBox_.reset();
    preview->StartShowingPlacementPreview(objectToSpawn.piece, at, turn);
    // Must follow the filling of objectToSpawn, whose rePlacement flag picks the handler for the
    // place key.
    JoinKeys();
    return true;
}

void PlacmentManager::RotateToRight() {
    yAngle += kQuarterTurn;
    if (yAngle >= kFullTurn)
        yAngle = 0;
}

void PlacmentManager::RotateToLeft() {
    yAngle -= kQuarterTurn;
    // From 0 a step gives -90, which becomes 270; turning right, 360 becomes 0.
    if (yAngle < 0)
        yAngle = kFullTurn - kQuarterTurn;
}

void PlacmentManager::Update() {
    if (!placementUnderWay())
        return;
    // With the piece gone RePlaceObject could never finish, and the open placement would make
    // Begin refuse every later start.
    if (objectToSpawn.rePlacement && !objectToSpawn.standing) {
        Log::Warning("the piece being moved is gone; its placement ends");
        StopPlacement();
        return;
    }
    PreviewSystem* preview = previewSystem.get();
    GameObject* shown = preview ? preview->previewObject.get() : nullptr;
    if (!shown)
        return;
    const Vec3 target = Target();
    const Vec3 current = shown->transform().position();
    const float turned = Yaw(shown->transform());
    // Judged where the preview stands before it moves this frame.
    CanPlace = SpotIsFree();
    // A frame of 0.02 seconds gives 0.2, a fifth of the way left; from 0.1 seconds up the clamp
    // holds 1, so a slow frame lands on the target instead of passing it.
    const float f = std::clamp(Time::deltaTime() * kEasing, 0.0f, 1.0f);
    // The angle eases as a plain number: from 270 to 0 it turns back through 180 and 90.
    preview->UpdateDisplay(current + (target - current) * f, {0, turned + (yAngle - turned) * f, 0},
                           CanPlace);
}

Vec3 PlacmentManager::Target() const {
    const InputManager* input = InputManager::instance.get();
    const Camera* camera = input ? input->sceneCamera.get() : nullptr;
    if (!camera)
        return Vec3(0);
    const Vec3 ahead = ViewCentrePoint(*camera, kPreviewDistance);
    // A player looking down at the floor puts the point three units ahead under
    // it, where a ray down finds nothing and the piece would float up to height
    // 0; the ray starts no lower than the eyes, so it finds the floor below.
    const float eyes = camera->transform().position().y;
    const Vec3 from{ahead.x, std::max(ahead.y, eyes), ahead.z};
    RaycastHit hit;
    // The added length makes up for the raised start: with eyes at 1.7 and the point ahead at
    // -0.5, the ray is 12.2 long and still ends 10 below that point.
    const float length = kGroundRayLength + (from.y - ahead.y);
    const bool onFloor = Physics::Raycast(from, -kUp, length, hit, input->ground);
    return {ahead.x, onFloor ? hit.point.y : 0.0f, ahead.z};
}

bool PlacmentManager::SpotIsFree() const {
    const PreviewSystem* preview = previewSystem.get();
    const BoxCollider* box = preview ? preview->previewBox() : nullptr;
    // Without a box the room needed is unknown, so the spot counts as taken.
    if (!box)
        return false;
    const Bounds room = box->bounds();
    const GameObject& shown = *preview->previewObject;
    for (const Collider* touched : Physics::OverlapBox(room.center, room.extents)) {
        // Only the preview's own parts are skipped. A piece being moved is not, so it is
        // PickAble's lift that keeps it clear of its old spot.
        if (IsUnder(*touched, shown))
            continue;
        const GameObject& object = touched->gameObject();
        if (object.CompareTag(kFurnitureTag) || object.CompareTag(kWallTag))
            return false;
    }
    return true;
}

void PlacmentManager::PlaceObject() {
    const PreviewSystem* preview = previewSystem.get();
    const GameObject* shown = preview ? preview->previewObject.get() : nullptr;
    if (!CanPlace || !shown || !objectToSpawn)
        return;
    const Transform& pose = shown->transform();
    // Takes the preview's pose, not the target, so a key pressed while it still eases puts the
    // piece where it is shown, even part way through a turn.
    GameObject& made = Instantiate(objectToSpawn.piece, pose.position(), pose.rotation());
    Settle(made);
}

void PlacmentManager::RePlaceObject() {
    if (!CanPlace) {
        ShowMessage(kBlockedMessage);
        return;
    }
    const PreviewSystem* preview = previewSystem.get();
    const GameObject* shown = preview ? preview->previewObject.get() : nullptr;
    GameObject* standing = objectToSpawn.standing.get();
    if (!shown || !standing)
        return;
    const Transform& pose = shown->transform();
    // The object itself is moved, not made again, so its components stay with it; setting the
    // whole pose also undoes PickAble's lift.
    standing->transform().SetPositionAndRotation(pose.position(), pose.rotation());
    Settle(*standing);
}

void PlacmentManager::Settle(GameObject& piece) {
    bool saved = false;
    ProductContainer* container = piece.GetComponent<ProductContainer>();
    GameStateSaver* saver = GameStateSaver::instance.get();
    if (container && saver) {
        // Set before SetContainer, so the saver receives a container that already names its
        // record.
        container->product = product;
        saver->SetContainer(*container);
        saved = true;
    } else {
        Log::Error("\"" + piece.name() + "\" is not saved: " +
                   (container ? "there is no store saver" : "it has no ProductContainer"));
    }
    // PickAble cleared this on pick-up, and until it is set again the piece can be neither
    // outlined nor picked up.
    if (PickAble* pickable = piece.GetComponent<PickAble>())
        pickable->IsPlaced = true;
    // The box leaves the save in the frame its piece joins it; an unsaved piece keeps its box.
    if (Box* box = fromBox_.get(); box && saved)
        box->FurniturePlaced();
    fromBox_.reset();

    std::vector<Bounds> changed;
    // A moved piece changes the mesh in two places: the spot it left and the one it now fills.
    if (hasVacated_)
        changed.push_back(vacated_);
    if (const NavObstacle* obstacle = piece.GetComponent<NavObstacle>())
        changed.push_back(obstacle->worldBounds());
    UpdateNavigation(std::move(changed));

    // Raised before StopPlacement, while objectToSpawn is still set, so a listener that starts
    // another placement at once is refused.
    OnObjectPlaced.Invoke();
    StopPlacement();
}

void PlacmentManager::StopPlacement() {
    if (PreviewSystem* preview = previewSystem.get())
        preview->StopShowingPreview();
    LeaveKeys();
    // This is what ends the placement, since placementUnderWay reads nothing else; yAngle is left
    // alone for the next one.
    objectToSpawn = {};
    fromBox_.reset();
    hasVacated_ = false;
}

void PlacmentManager::JoinKeys() {
    InputManager* input = InputManager::instance.get();
    if (!input) {
        Log::Warning("the store has no input hub; the place and turn keys do nothing");
        return;
    }
    input->Rotate_L.AddListener(*this, &PlacmentManager::RotateToLeft);
    input->Rotate_R.AddListener(*this, &PlacmentManager::RotateToRight);
    input->Place.AddListener(*this, objectToSpawn.rePlacement ? &PlacmentManager::RePlaceObject
                                                              : &PlacmentManager::PlaceObject);
}

void PlacmentManager::LeaveKeys() {
    InputManager* input = InputManager::instance.get();
    if (!input)
        return;
    input->Rotate_L.RemoveListener(*this, &PlacmentManager::RotateToLeft);
    input->Rotate_R.RemoveListener(*this, &PlacmentManager::RotateToRight);
    // Both place handlers are taken off, so leaving does not depend on which kind of placement
    // joined.
    input->Place.RemoveListener(*this, &PlacmentManager::PlaceObject);
    input->Place.RemoveListener(*this, &PlacmentManager::RePlaceObject);
}

}  // namespace rs
