/*
 * Ties a collider's life to the current physics world and works out its body and its world-space
 * box. The constructor registers the component, and the world fills in world_ in return. The
 * destructor and setEnabled test that pointer, since the world may have let go first. The body
 * search and the box read the transform as it is on each call.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace rs {

Collider::Collider() {
    PhysicsWorld::Current().Register(*this);
}

Collider::~Collider() {
    // Normally the world let go when the engine destroyed this component; this covers the rest.
    if (world_)
        world_->Unregister(*this);
}

void Collider::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (world_)
        world_->ColliderEnabledChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
        // A body about to be destroyed is passed over, so the search can still end at one further
        // up.
        if (body && !body->destroyPending())
            return body;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    const ScaledShape scaled = ScaleShape(shape(), t.lossyScale());
    const Quat rotation = t.rotation();
    const Vec3 center = t.position() + rotation * scaled.offset;
    const glm::mat3 axes = glm::mat3_cast(rotation);
    Vec3 extents(0);
    switch (scaled.kind) {
        case ColliderShape::Kind::Box:
            // Each world axis gathers the box's three half-sides, turned onto it.
            for (int world = 0; world < 3; ++world) {
                // A box with half-sides 2, 1, 1 turned 90 degrees about y reaches 1 along world x
                // and 2 along world z.
                for (int local = 0; local < 3; ++local) {
                    extents[world] += std::abs(axes[local][world]) * scaled.halfExtents[local];
                }
            }
            break;
        case ColliderShape::Kind::Sphere:
            extents = Vec3(scaled.radius);
            break;
        case ColliderShape::Kind::Capsule:
            // The tilted segment gives its share on each axis and the round caps add the radius
            // everywhere: upright with radius 0.5 and halfSegment 0.5, the extents are 0.5, 1,
            // 0.5.
            extents = glm::abs(axes[scaled.axis]) * scaled.halfSegment + Vec3(scaled.radius);
            break;
    }
    return {center, extents};
}

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

Transform& Collision::transform() const {
    return collider->transform();
}

}  // namespace rs
