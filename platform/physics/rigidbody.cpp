/*
 * Passes velocities, pushes and sleep between the game and a Bullet body that may not exist yet.
 * While the body is built, reads come from Bullet, which holds the true motion. Until then
 * velocities and sudden changes collect in velocity_ and angularVelocity_, and lasting forces and
 * torques in the pending fields. Construction registers the component with the current engine's
 * world.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_world.h"
#include "platform/time.h"

namespace rs {

using detail::FromBullet;
using detail::ToBullet;

namespace {
// Null both without a record and with a record whose body is not built; callers treat the two
// alike and fall back to the stored fields.
btRigidBody* Built(detail::BodyRecord* record) {
    return record ? record->body.get() : nullptr;
}
}  // namespace

Rigidbody::Rigidbody() {
    PhysicsWorld::Current().Register(*this);
}

Rigidbody::~Rigidbody() {
    // Normally the world let go when the engine destroyed this component; this covers the rest.
    if (world_)
        world_->Unregister(*this);
}

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* body = Built(record_))
        return FromBullet(body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    if (btRigidBody* body = Built(record_)) {
        body->setLinearVelocity(ToBullet(velocity));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        body->activate();
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = Built(record_))
        return FromBullet(body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& velocity) {
    angularVelocity_ = velocity;
    if (btRigidBody* body = Built(record_)) {
        body->setAngularVelocity(ToBullet(velocity));
        body->activate();
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic)
        return;  // a kinematic body goes where its transform says
    // Keeps the impulse division below finite: with mass 0, an impulse of 1 changes the velocity
    // by 1000.
    const float bodyMass = mass > 0 ? mass : 0.001f;
    btRigidBody* body = Built(record_);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            // Bullet divides a force by the mass, so an acceleration is multiplied by it first: 3
            // on a mass of 2 goes in as 6 and comes out as 3.
            const Vec3 push = mode == ForceMode::Force ? force : force * bodyMass;
            if (body) {
                body->applyCentralForce(ToBullet(push));
            } else {
                pendingForce_ += push;
            }
            break;
        }
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            const Vec3 change = mode == ForceMode::Impulse ? force / bodyMass : force;
            if (body) {
                // setLinearVelocity ignores the body's per-axis linear factor, so it is applied by
                // hand; an axis with factor 0 takes none of the change.
                body->setLinearVelocity(body->getLinearVelocity() +
                                        ToBullet(change) * body->getLinearFactor());
            } else {
                velocity_ += change;
            }
            break;
        }
    }
    if (body)
        body->activate();
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic)
        return;
    btRigidBody* body = Built(record_);
    switch (mode) {
        case ForceMode::Force:
            if (body) {
                body->applyTorque(ToBullet(torque));
            } else {
                pendingTorque_ += torque;
            }
            break;
        case ForceMode::Impulse:
            if (body) {
                body->applyTorqueImpulse(ToBullet(torque));
            } else {
                angularVelocity_ += torque / (mass > 0 ? mass : 0.001f);
            }
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // An acceleration becomes the spin gained in one fixed step, so it has to be applied
            // again each step to keep going.
            const Vec3 change =
                mode == ForceMode::VelocityChange ? torque : torque * Clock::kFixedDeltaTime;
            if (body) {
                body->setAngularVelocity(body->getAngularVelocity() +
                                         ToBullet(change) * body->getAngularFactor());
            } else {
                angularVelocity_ += change;
            }
            break;
        }
    }
    if (body)
        body->activate();
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = Built(record_);
    return body && !body->isActive();
}

void Rigidbody::WakeUp() {
    // Forced, because a plain activate() skips static and kinematic bodies.
    if (btRigidBody* body = Built(record_))
        body->activate(true);
}

}  // namespace rs
