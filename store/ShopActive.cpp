/*
 * Tests once per frame whether the centre of the camera's view falls on the sign, and uses that
 * one answer for both the E key and the outline width.
 */
#include "store/ShopActive.h"

#include "platform/engine.h"
#include "platform/graphics/outline.h"
#include "platform/physics/physics.h"
#include "store/CustomerHandler.h"
#include "store/InputManager.h"
#include "store/centre_look_ray.h"

namespace rs {

void ShopActive::Update() {
    const bool seen = LookedAt();
    if (seen && Engine::Current().input().GetKeyDown(KeyCode::E)) {
        if (CustomerHandler* handler = CustomerHandler::instance.get())
            handler->ToggleShop();
    }
    if (Outline* outline = gameObject().GetComponentInChildren<Outline>(true))
        outline->width = seen ? kLitOutline : 0;
}

bool ShopActive::LookedAt() const {
    RaycastHit hit;
    // The collider must sit on this very object, not on a child, and is read only after a
    // successful hit.
    return CentreCameraHit(kLookLength, Physics::DefaultRaycastLayers,
                           QueryTriggerInteraction::UseGlobal, hit) &&
           &hit.collider->gameObject() == &gameObject();
}

}  // namespace rs
