#pragma once
// Colliders give an object a shape in the physics world. A collider whose
// object (or a parent) has a Rigidbody moves with that body; any other
// collider is static and follows its transform, so a car moved by its route
// follower carries its colliders and sensor triggers along. A trigger takes no
// part in contacts: it reports what overlaps it through OnTriggerEnter/Stay/Exit.

#include "platform/component.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/shape_field.h"

namespace rs {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct BulletWorld;
struct ColliderRecord;
}  // namespace detail

class Collider : public Component {
  public:
    ~Collider() override;

    // Read at the physics step after it was written, like the shape fields of the concrete
    // colliders.
    ShapeField<bool> isTrigger = false;

    // A disabled collider takes no part: no hits, no contacts, no trigger calls.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The world-space box around the collider, from its transform as it is now.
    Bounds bounds() const;
    // The body that moves this collider (on its object or a parent), if any.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

  protected:
    Collider();

  private:
    friend class PhysicsWorld;
    friend struct detail::BulletWorld;
    PhysicsWorld* world_ = nullptr;
    detail::ColliderRecord* record_ = nullptr;
    bool enabled_ = true;
};

class BoxCollider final : public Collider {
  public:
    ShapeField<Vec3> center = Vec3(0, 0, 0);
    ShapeField<Vec3> size = Vec3(1, 1, 1);

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.center = center;
        s.size = size;
        return s;
    }
};

class SphereCollider final : public Collider {
  public:
    ShapeField<Vec3> center = Vec3(0, 0, 0);
    ShapeField<float> radius = 0.5f;

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }
};

// Upright by default; `height` runs end to end, caps included.
class CapsuleCollider final : public Collider {
  public:
    ShapeField<Vec3> center = Vec3(0, 0, 0);
    ShapeField<float> radius = 0.5f;
    ShapeField<float> height = 2.0f;
    ShapeField<int> direction = 1;  // 0 x, 1 y, 2 z

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Capsule;
        s.center = center;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        return s;
    }
};

}  // namespace rs
