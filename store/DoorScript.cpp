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

// Whether any actor's collider is in the doorway. Only those whose bounds reach into it are
// tested (a little slack covers rounding), and only they: the doorway's walls and floor are no
// business of the door's.
bool ActorIn(const Bounds& doorway) {
    const Bounds reach{doorway.center, doorway.extents + Vec3(0.01f)};
    PhysicsWorld& physics = PhysicsWorld::Current();
    const QueryFilter anything{Physics::AllLayers, QueryTriggerInteraction::UseGlobal};
    for (const GameObject* actor : GameObject::FindGameObjectsWithTag("actor")) {
        for (const Collider* shape : actor->GetComponents<Collider>()) {
            if (shape->bounds().Intersects(reach) &&
                physics.OverlapsBox(*shape, doorway.center, doorway.extents, Quat(1, 0, 0, 0),
                                    anything))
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
    return ActorIn(Bounds{transform().position(), doorway->bounds().extents});
}

}  // namespace rs
