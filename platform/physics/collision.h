#pragma once
// What a behaviour learns when its rigid body touches something
// (Behaviour::OnCollisionEnter): the other side, where and how hard.

#include "platform/math.h"

namespace rs {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
    Vec3 point{0, 0, 0};             // a contact point, in world space
    Vec3 normal{0, 0, 0};            // out of the other's surface, towards this side
    Vec3 relativeVelocity{0, 0, 0};  // this side's velocity minus the other's, before the impact

    GameObject& gameObject() const;  // the other collider's object
    Transform& transform() const;
};

}  // namespace rs
