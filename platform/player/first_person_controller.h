#pragma once
// The player's body: walked by the "Horizontal"/"Vertical" axes relative to
// where the player faces, turned by "Mouse X" (yaw, on this object) and
// "Mouse Y" (pitch, on the camera pivot child), by a gamepad's look stick
// ("Look X", "Look Y", held) or by a finger dragged over the world (a touch that began on no
// on-screen control), held on the ground by gravity, stepping up kerbs and sliding along walls.
// Switching the behaviour off (the store counter does) leaves the player standing where they are.
//
// The body is a CapsuleCollider on this object (one of 0.3 m radius and 1.8 m
// height, feet at the origin, is added if there is none). It has no Rigidbody:
// the controller moves it by sweeping the capsule through the world and
// sliding along what it meets, and the capsule is a collider that follows its
// transform, so trigger zones of the world ("Counter") see the player come and
// go. A sweep-and-slide of our own rather than Bullet's character controller:
// it walks the same colliders and layer masks as every other query, needs no
// Bullet type outside the physics folder, and is small enough to read.

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics/queries.h"

namespace rs {

class CapsuleCollider;
class Transform;

class FirstPersonController : public Behaviour {
  public:
    float walkSpeed = 3.5f;              // metres per second at full stick
    float lookSensitivity = 2.0f;        // degrees per unit of "Mouse X"/"Mouse Y"
    float touchLookSensitivity = 0.15f;  // degrees per pixel a finger drags over the world
    float stickLookSpeed = 120.0f;       // degrees per second at a full "Look X"/"Look Y" stick
    bool invertLook = false;             // up looks down, for players used to flying
    float maxPitch = 80.0f;              // degrees up and down
    float stepHeight = 0.3f;             // kerbs up to this height are stepped onto
    float slopeLimit = 45.0f;            // degrees; steeper ground is a wall
    float eyeHeight = 1.6f;              // where a pivot made by the controller sits
    int collisionMask = Physics::AllLayers;
    // Pitches with "Mouse Y"; the camera hangs under it. Found by the name "Camera Pivot" or made.
    Ref<Transform> cameraPivot;

    bool isGrounded() const { return grounded_; }
    float pitch() const { return pitch_; }
    // Straight down, metres per second (negative while falling).
    float verticalSpeed() const { return verticalSpeed_; }

    // Turns the body (yaw) and the camera pivot (pitch, within maxPitch) so the
    // view looks at a world point, as a player turning towards it would.
    void LookAt(const Vec3& worldPoint);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    struct Body;
    Body body() const;
    void Look();
    void Turn(float yawDegrees, float pitchDegrees);
    // What the fingers that began over the world dragged this frame, in pixels.
    Vec2 WorldDrag();
    Vec3 Walk(const Vec3& from, float dt);
    Vec3 Fall(const Vec3& from, float dt);
    Vec3 MoveHorizontally(const Vec3& from, const Vec3& move);
    Vec3 Slide(const Vec3& from, const Vec3& move, bool walking, bool& blocked) const;
    Vec3 Depenetrate(const Vec3& from) const;
    bool Cast(const Vec3& at, const Vec3& direction, float distance, RaycastHit& hit) const;
    bool Supports(const RaycastHit& ground, const Vec3& at) const;
    bool Walkable(const Vec3& normal) const;

    Ref<CapsuleCollider> capsule_;
    float pitch_ = 0;
    float verticalSpeed_ = 0;
    bool grounded_ = false;
    // Where the player last came to rest on the ground, on which collider, and the ground's
    // Transform::worldChangedAt() then: standing there on ground that did not move, the probe
    // down would find the same, so it is not cast again.
    bool resting_ = false;
    Vec3 restingAt_{0, 0, 0};
    Ref<Collider> ground_;
    uint64_t groundMovedAt_ = 0;
    // Fingers that began on no on-screen control and so turn the view.
    std::vector<int> lookingFingers_;
};

}  // namespace rs
