/*
 * Treats each collider as the sphere around its bounds, so a true result may still be a miss, but
 * too far is certain.
 */
#include "store/look_reach.h"

#include "platform/physics/collider.h"

namespace rs {

bool LookMayReach(const GameObject& target, const Vec3& eye, float length) {
    for (const Collider* collider : target.GetComponentsInChildren<Collider>(true)) {
        const Bounds box = collider->bounds();
        if (glm::distance(eye, box.center) <= length + glm::length(box.extents))
            return true;
    }
    // Also the answer for a target with no colliders.
    return false;
}

}  // namespace rs
