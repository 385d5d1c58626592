/*
 * Tells whether the finger that landed this frame tapped a given object: the screen point becomes
 * a ray from the store camera, and the collider it hits must belong to that object.
 */
#include "store/touch_ray.h"

#include "store/centre_look_ray.h"

#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/event_system.h"
#include "store/InputManager.h"

namespace rs {
namespace {

// Climbs from the hit collider's transform through its parents, so a hit on a child counts for the
// object; running out of parents gives false.
bool IsPartOf(const Transform* part, const Transform& whole) {
    for (; part; part = part->parent()) {
        if (part == &whole)
            return true;
    }
    return false;
}

}  // namespace

bool TappedThisFrame(const GameObject& object) {
    const Input& input = Engine::Current().input();
    if (input.touchCount() == 0 || input.GetTouch(0).phase != TouchPhase::Began)
        return false;
    const Vec2 at = input.GetTouch(0).position;
    const Camera* camera = StoreCamera();
    if (!camera || EventSystem::Current().Raycast(at))
        return false;
    const Ray ray = camera->ScreenPointToRay(at);
    RaycastHit hit;
    return Physics::Raycast(ray.origin, ray.direction, kTapReach, hit) && hit.collider &&
           IsPartOf(&hit.collider->transform(), object.transform());
}

}  // namespace rs
