/*
 * Asks each frame whether the view centre rests on this standing piece, and uses that one answer
 * for both the outline and the pick-up on E.
 */
#include "store/PickAble.h"

#include "platform/graphics/outline.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "store/InputManager.h"
#include "store/PlacmentManager.h"
#include "store/ProductContainer.h"
#include "store/centre_look_ray.h"

namespace rs {

void PickAble::Update() {
    const bool seen = IsPlaced && LookedAt();
    if (seen && Engine::Current().input().GetKeyDown(KeyCode::E) && !InputManager::instance->inhand)
        PickUp();
    if (Outline* outline = GetComponent<Outline>())
        outline->width = seen ? kOutlineWidth : 0;
}

// The search up the parents lets a hit on a child's collider count for the whole piece, and
// comparing with this keeps a neighbour from lighting up.
bool PickAble::LookedAt() const {
    const InputManager* input = InputManager::instance.get();
    RaycastHit hit;
    return input &&
           CentreCameraHit(kLookLength, input->placementLayermask, QueryTriggerInteraction::Ignore,
                           hit) &&
           hit.collider->gameObject().GetComponentInParent<PickAble>() == this;
}

void PickAble::PickUp() {
    PlacmentManager* placement = PlacmentManager::instance.get();
    // One piece in the air at a time.
    if (!placement || placement->placementUnderWay())
        return;
    const ProductContainer* container = GetComponent<ProductContainer>();
    if (!container || !container->product) {
        Log::Warning("\"" + gameObject().name() + "\" has no furniture record and cannot be moved");
        return;
    }
    placement->StartRePlacement(gameObject(), *container->product);
    // StartRePlacement returns nothing, so a refused start shows only here; without this check the
    // piece would be lifted with no placement to bring it down.
    if (!placement->placementUnderWay())
        return;
    transform().Translate({0, kLiftHeight, 0});
    IsPlaced = false;
}

}  // namespace rs
