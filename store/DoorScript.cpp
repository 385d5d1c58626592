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

// Whether any actor's collider is in the doorway. Only the actors' own colliders are asked
// about: the doorway's walls and floor are no business of the door's.
bool ActorIn(const Bounds& doorway) {
    PhysicsWorld& physics = PhysicsWorld::Current();
    const QueryFilter anything{Physics::AllLayers, QueryTriggerInteraction::UseGlobal};
    return Engine::Current().index().AnyTagged("actor", [&](const GameObject& actor) {
        return actor.activeInHierarchy() &&
               physics.OverlapsBox(actor, doorway.center, doorway.extents, Quat(1, 0, 0, 0),
                                   anything);
    });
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
