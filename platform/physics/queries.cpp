/*
 * Gives game code free functions for physics queries, so callers need not hold a world. Each call
 * looks up the current PhysicsWorld afresh and forwards to it, so an answer belongs to whichever
 * world is current at that moment. Queries that take layers and a trigger rule pack them into one
 * QueryFilter first. Nothing is kept here between calls.
 */
#include "platform/physics/queries.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace rs {

// Null while the hit has no collider, as in a default-made RaycastHit. The collider is a plain
// pointer the hit does not own, so call this only while that collider still exists.
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

namespace Physics {
namespace {
// The trigger rule goes through as given: UseGlobal is not resolved against queriesHitTriggers
// here. ignoreUnder stays null, so these queries leave out no object as the caster's own.
QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.triggers = triggers;
    return filter;
}
}  // namespace

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
             int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, hit,
                                           Filter(layerMask, triggers));
}

// Same query as the overload above; only the order of hit and maxDistance differs, and both reach
// the world in one order.
bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
             int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, hit,
                                           Filter(layerMask, triggers));
}

std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                   int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance,
                                              Filter(layerMask, triggers));
}

bool LookRaycast(const Vec3& eye, const Vec3& direction, float start, float length, RaycastHit& hit,
                 int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().LookRaycast(eye, direction, start, length, hit,
                                               Filter(layerMask, triggers));
}

bool CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                 RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().CapsuleCast(point1, point2, radius, direction, maxDistance, hit,
                                               Filter(layerMask, triggers));
}

// The header's default mask here is AllLayers, so an object on layer 2 counts, while the ray and
// capsule casts by default leave out that bit (1 << 2).
std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                  int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().OverlapBox(center, halfExtents, rotation,
                                              Filter(layerMask, triggers));
}

std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask,
                                     QueryTriggerInteraction triggers) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, Filter(layerMask, triggers));
}

void SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

Vec3 gravity() {
    return PhysicsWorld::Current().gravity();
}

void setGravity(const Vec3& gravity) {
    PhysicsWorld::Current().setGravity(gravity);
}

}  // namespace Physics
}  // namespace rs
