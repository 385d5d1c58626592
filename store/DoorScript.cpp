#include "store/DoorScript.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/time.h"

namespace rs {
namespace {

void Glide(Transform& leaf, const Vec3& to, float fraction) {
    leaf.setLocalPosition(glm::mix(leaf.localPosition(), to, fraction));
}

// Whether the box around any actor's collider reaches into the doorway: when none does, none
// can overlap it, and the physics query is spared. A little slack covers rounding.
bool ActorNear(const Bounds& doorway) {
    const Bounds reach{doorway.center, doorway.extents + Vec3(0.01f)};
    for (const GameObject* actor : GameObject::FindGameObjectsWithTag("actor")) {
        for (const Collider* shape : actor->GetComponents<Collider>()) {
            if (shape->bounds().Intersects(reach))
                return true;
        }
    }
    return false;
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
    if (!ActorNear(Bounds{transform().position(), halfSize}))
        return false;
    for (const Collider* shape : Physics::OverlapBox(transform().position(), halfSize)) {
        if (shape->gameObject().CompareTag("actor"))
            return true;
    }
    return false;
}

}  // namespace rs
