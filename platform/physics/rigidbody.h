#pragma once
// A rigid body makes its object's colliders (and its children's) move under
// physics. A dynamic body drives its transform after every step; a kinematic
// one follows its transform and pushes dynamic bodies out of its way. A body
// can be added and removed while the game runs (a car's driver gains and loses
// one); without it the colliders are static again.

#include "platform/component.h"
#include "platform/math.h"

namespace rs {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
struct BulletWorld;
}  // namespace detail

enum class ForceMode {
    Force,           // mass·distance/s², spread over the step
    Acceleration,    // distance/s², spread over the step, mass ignored
    Impulse,         // mass·distance/s, at once
    VelocityChange,  // distance/s, at once, mass ignored
};

// Bit flags, as common engines number them.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) ==
           static_cast<unsigned>(flag);
}

class Rigidbody final : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    // Read at every physics step.
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float drag = 0.0f;          // linear: per second, velocity shrinks by a factor e^-drag
    float angularDrag = 0.05f;  // the same for spin

    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const Vec3& velocity);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Resting bodies sleep until something touches or pushes them.
    bool IsSleeping() const;
    void WakeUp();

  private:
    friend class PhysicsWorld;
    friend struct detail::BulletWorld;
    PhysicsWorld* world_ = nullptr;
    detail::BodyRecord* record_ = nullptr;
    // What the body is given before the world has built it (or while it is inactive).
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 pendingForce_{0, 0, 0};
    Vec3 pendingTorque_{0, 0, 0};
};

}  // namespace rs
