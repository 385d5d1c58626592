/*
 * Gates collisions with a per-frame look test: Update stores whether the player's look ray rests
 * on the bin, and OnCollisionEnter acts on that stored flag. An accepted box passes to Swallow,
 * which takes it out of physics, schedules its destruction and starts ShrinkAndForget. That
 * routine runs alongside the timer and does its clearing up once the box is gone.
 */
#include "forecourt/Trash.h"

#include <algorithm>

#include "frame/MessageSystem.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"
#include "store/GameStateSaver.h"
#include "store/InputManager.h"
#include "store/centre_look_ray.h"

namespace rs {

void Trash::Awake() {
    Outline* glow = GetComponent<Outline>();
    if (!glow)
        glow = &gameObject().AddComponent<Outline>();
    glow->width = 0;
    outline = glow;
}

void Trash::Update() {
    PointerOver = LooksAtBin();
    if (outline)
        outline->width = PointerOver ? kOutlineWidth : 0;
}

bool Trash::LooksAtBin() const {
    const InputManager* input = InputManager::instance.get();
    const Camera* camera = input ? input->sceneCamera.get() : nullptr;
    if (!camera)
        return false;
    RaycastHit hit;
    // A hit on a collider of the bin's child objects counts too, so the bin may be built of
    // several parts.
    return CentreLookHit(*camera, kLookDepth, kLookLength, Physics::DefaultRaycastLayers,
                         QueryTriggerInteraction::UseGlobal, hit) &&
           hit.collider->transform().IsChildOf(&transform());
}

void Trash::OnCollisionEnter(const Collision& collision) {
    if (!PointerOver || !collision.collider)
        return;
    Box* box = collision.gameObject().GetComponentInParent<Box>();
    if (!box)
        return;
    const Ref<Box> seen = box;
    if (std::find(swallowing_.begin(), swallowing_.end(), seen) != swallowing_.end())
        return;
    if (box->itemsAvailable > 0) {
        ShowMessage("there are products in that box");
        return;
    }
    Swallow(*box);
}

void Trash::Swallow(Box& box) {
    swallowing_.emplace_back(&box);
    GameObject& thrown = box.gameObject();
    // From here the bin moves the box: physics would drop it back onto the
    // lid, and the player could pick it up again on its way in.
    for (Collider* collider : thrown.GetComponentsInChildren<Collider>())
        collider->setEnabled(false);
    if (auto* body = thrown.GetComponent<Rigidbody>())
        body->isKinematic = true;
    Destroy(thrown, kSwallowSeconds);
    StartRoutine(ShrinkAndForget(&box));
}

Routine Trash::ShrinkAndForget(Ref<Box> box) {
    StepClock clock;
    // No distance ends this loop: it runs until the destruction scheduled in Swallow empties the
    // reference.
    while (Box* shrinking = box.get()) {
        Transform& at = shrinking->transform();
        // A 0.02 s step gives a share of 0.1: the box keeps 90% of its size and covers a tenth of
        // the remaining way. Steps above 0.2 s are capped at 1, so the scale cannot turn negative.
        const float share = std::clamp(kShrinkRate * clock.Step(), 0.0f, 1.0f);
        at.setLocalScale(at.localScale() * (1 - share));
        at.setPosition(at.position() + (transform().position() - at.position()) * share);
        co_await Wait(kShrinkStepSeconds);
    }
    co_await Wait(kForgetSeconds);
    std::erase(swallowing_, box);
    if (GameStateSaver* saved = GameStateSaver::instance.get())
        saved->RemoveBox(box);
}

}  // namespace rs
