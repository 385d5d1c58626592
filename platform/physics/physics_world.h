#pragma once
// The physics world of one engine, over Bullet. Colliders and rigid bodies
// register with it when they are made and leave when destroyed. Each fixed
// step it syncs static and kinematic poses from their transforms, steps the
// simulation, writes dynamic poses back to their transforms, then sends the
// trigger and collision calls to the behaviours of both objects.
//
// Trigger pairs are found by testing each trigger against the world, so a
// trigger meets static colliders and other triggers too (a car's sensor moved
// by its route follower entering a bay zone). Colliders of one body, or of
// one object and its parents, never pair: a car's sensor does not see its own
// hull.

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics/queries.h"

namespace rs {

class Collider;
class GameObject;
class Rigidbody;
namespace detail {
struct BulletWorld;
}

class PhysicsWorld final : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;

    // The world of the current engine, made on first use.
    static PhysicsWorld& Current();

    Vec3 gravity() const;
    void setGravity(const Vec3& gravity);

    void FixedStep(float dt) override;
    void ComponentDestroyed(Component& component) override;
    void ObjectsChanged(Object& changed) override;
    void SyncTransforms();

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       const QueryFilter& filter);
    // What a ray from `start` along the line from `eye` finds first within `length`; the hit's
    // distance is from that start. Looks along one line share one cast until the world syncs.
    bool LookRaycast(const Vec3& eye, const Vec3& direction, float start, float length,
                     RaycastHit& hit, const QueryFilter& filter);
    bool CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                     float maxDistance, RaycastHit& hit, const QueryFilter& filter);
    // The smallest move that takes the capsule out of the solids it sinks into
    // (zero when it is clear). Triggers never push.
    Vec3 CapsulePenetration(const Vec3& point1, const Vec3& point2, float radius,
                            const QueryFilter& filter);
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                      const Quat& rotation, const QueryFilter& filter);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                         const QueryFilter& filter);
    // Whether OverlapBox with the same box and filter would find this collider: for a caller
    // that cares about a few colliders it knows, not everything in the box.
    bool OverlapsBox(const Collider& collider, const Vec3& center, const Vec3& halfExtents,
                     const Quat& rotation, const QueryFilter& filter);
    // Whether OverlapBox would find any collider on this object itself (not its children).
    bool OverlapsBox(const GameObject& object, const Vec3& center, const Vec3& halfExtents,
                     const Quat& rotation, const QueryFilter& filter);

    // Colliders and bodies taking part in the simulation right now.
    int activeColliderCount() const;
    int activeBodyCount() const;

    // --- used by colliders and bodies ---
    void Register(Collider& collider);
    void Register(Rigidbody& body);
    // Leaves without any calls, for a component torn down outside the engine's destruction.
    void Unregister(Collider& collider);
    void Unregister(Rigidbody& body);
    void ColliderEnabledChanged(Collider& collider);

  private:
    std::unique_ptr<detail::BulletWorld> impl_;
    // The farthest any look reached: each look is cast this far, so that short and long ones
    // along the same line share it.
    float longestLook_ = 0;
};

}  // namespace rs
