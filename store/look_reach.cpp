#include "store/look_reach.h"

#include <algorithm>

#include "platform/physics/collider.h"

namespace rs {

bool LookReach::Within(const GameObject& target, const Vec3& eye, float length) const {
    const Vec3 at = target.transform().position();
    if (!measured_ || at != measuredAt_) {
        radius_ = 0;
        for (const Collider* collider : target.GetComponentsInChildren<Collider>(true)) {
            const Bounds box = collider->bounds();
            radius_ = std::max(radius_, glm::distance(at, box.center) + glm::length(box.extents));
        }
        measuredAt_ = at;
        measured_ = true;
    }
    return glm::distance(eye, at) <= length + radius_;
}

}  // namespace rs
