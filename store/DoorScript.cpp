#include "store/DoorScript.h"

#include <algorithm>

#include "platform/physics/physics.h"
#include "platform/time.h"

namespace rs {
namespace {

void Glide(Transform& leaf, const Vec3& to, float fraction) {
    leaf.setLocalPosition(glm::mix(leaf.localPosition(), to, fraction));
}

}  // namespace

void DoorScript::Update() {
    isOpen = SomeoneInTheDoorway();
    const float fraction = std::clamp(kGlideRate * Time::deltaTime(), 0.0f, 1.0f);
    if (Transform* leaf = Door1.get())
        Glide(*leaf, isOpen ? target1 : start1, fraction);
    if (Transform* leaf = Door2.get())
        Glide(*leaf, isOpen ? target2 : start2, fraction);
}

bool DoorScript::SomeoneInTheDoorway() const {
    const BoxCollider* doorway = GetComponent<BoxCollider>();
    if (!doorway)
        return false;
    const Vec3 halfSize = doorway->bounds().extents;
    for (const Collider* shape : Physics::OverlapBox(transform().position(), halfSize)) {
        if (shape->gameObject().CompareTag("actor"))
            return true;
    }
    return false;
}

}  // namespace rs
