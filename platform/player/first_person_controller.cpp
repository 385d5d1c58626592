/*
 * Moves an upright capsule through the world by sweeping it, with no rigid body involved. Update
 * turns the view first, then hands one position through Depenetrate, Walk and Fall and writes it
 * to the transform once at the end. Fall decides grounded_, and the next frame's walk reads it to
 * know whether a kerb may be stepped onto, so the order of the stages matters. Walking, stepping
 * and falling share Slide and Cast, which keep the kSkin gap in front of whatever they meet.
 */
#include "platform/player/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/time.h"
#include "platform/ui/event_system.h"

namespace rs {
namespace {

// The gap kept between the capsule and what it touches, so the next sweep does not start inside.
constexpr float kSkin = 0.01f;
// Each slide step costs one sweep and handles one surface; any move still left after the last step
// is dropped for that frame.
constexpr int kSlideSteps = 4;
constexpr int kDepenetrationSteps = 3;
constexpr float kTerminalSpeed = 50.0f;
constexpr float kDefaultRadius = 0.3f;
constexpr float kDefaultHeight = 1.8f;
// How a kerb's edge is looked at: just past the edge, from a little above it.
constexpr float kEdgeProbeInset = 0.01f;
constexpr float kEdgeProbeHeight = 0.05f;

float HorizontalDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Gives a unit vector or exactly zero, never something in between, which is why callers can
// compare the result with Vec3(0). A straight up or down vector gives zero.
Vec3 Flat(const Vec3& v) {
    Vec3 flat(v.x, 0, v.z);
    float length = glm::length(flat);
    return length > 1e-6f ? flat / length : Vec3(0);
}

}  // namespace

// The capsule's cap centres from the object's origin. The body always stands upright.
struct FirstPersonController::Body {
    Vec3 lower{0};
    Vec3 upper{0};
    float radius = 0;
};

void FirstPersonController::Awake() {
    capsule_ = GetComponent<CapsuleCollider>();
    if (!capsule_) {
        auto& capsule = gameObject().AddComponent<CapsuleCollider>();
        capsule.radius = kDefaultRadius;
        capsule.height = kDefaultHeight;
        // The centre sits at half the height, 0.9 for 1.8, which puts the bottom of the capsule at
        // the object's origin.
        capsule.center = Vec3(0, kDefaultHeight * 0.5f, 0);
        capsule_ = &capsule;
    }
    if (!cameraPivot) {
        Transform* pivot = transform().Find("Camera Pivot");
        if (!pivot) {
            pivot = &GameObject::Create("Camera Pivot", &transform()).transform();
            pivot->setLocalPosition(Vec3(0, eyeHeight, 0));
        }
        cameraPivot = pivot;
    }
}

void FirstPersonController::OnEnable() {
    // Whoever had the player meanwhile may have turned the camera.
    if (Transform* pivot = cameraPivot.get())
        pitch_ = DeltaAngle(0, pivot->localEulerAngles().x);
    // Forces Fall to probe for ground again, since its resting shortcut needs grounded_. Until
    // that probe lands, Walk does not step up kerbs either.
    grounded_ = false;
}

void FirstPersonController::Update() {
    if (!capsule_)
        return;
    // Looking comes before the time check, so mouse and touch still turn the view while delta time
    // is zero, and fingers that begin or end then are still tracked.
    Look();
    const float dt = Time::deltaTime();
    if (dt <= 0)
        return;
    const Vec3 start = transform().position();
    Vec3 at = Depenetrate(start);
    at = Walk(at, dt);
    at = Fall(at, dt);
    // An exact comparison: a player at rest gets back the very same position, so the transform is
    // not written.
    if (at != start)
        transform().setPosition(at);
}

void FirstPersonController::LookAt(const Vec3& worldPoint) {
    Transform* pivot = cameraPivot.get();
    Vec3 eye = pivot ? pivot->position() : transform().position() + Vec3(0, eyeHeight, 0);
    Vec3 toTarget = worldPoint - eye;
    float flat = glm::length(Vec2(toTarget.x, toTarget.z));
    // The point is at the eye itself, so there is no direction to turn to.
    if (flat < 1e-4f && std::abs(toTarget.y) < 1e-4f)
        return;
    // A point straight above or below has no yaw; the body keeps its facing and only the pitch
    // changes.
    if (flat > 1e-4f) {
        // Yaw 0 faces +z, hence x before z: a target one unit along +x gives atan2(1, 0), which is
        // 90 degrees.
        float yaw = glm::degrees(std::atan2(toTarget.x, toTarget.z));
        transform().setRotation(QuatFromEuler(Vec3(0, yaw, 0)));
    }
    // Looking down is a positive turn about x.
    pitch_ = std::clamp(glm::degrees(std::atan2(-toTarget.y, flat)), -maxPitch, maxPitch);
    if (pivot)
        pivot->setLocalRotation(QuatFromEuler(Vec3(pitch_, 0, 0)));
}

void FirstPersonController::Look() {
    const Input& input = Engine::Current().input();
    // WorldDrag updates lookingFingers_ from the touch phases and sums this frame's movement, so
    // it is called once per frame.
    const Vec2 drag = WorldDrag() * touchLookSensitivity;
    // A held stick is a speed and is scaled by time: 120 degrees per second over a 1/60 s frame is
    // 2 degrees. Mouse and drag are already amounts moved this frame, so scaling them too would
    // tie the turn to the frame rate.
    const float stick = stickLookSpeed * Time::deltaTime();
    const float yaw =
        input.GetAxis("Mouse X") * lookSensitivity + drag.x + input.GetAxis("Look X") * stick;
    float pitch =
        input.GetAxis("Mouse Y") * lookSensitivity + drag.y + input.GetAxis("Look Y") * stick;
    if (invertLook)
        pitch = -pitch;
    if (yaw != 0 || pitch != 0)
        Turn(yaw, pitch);
}

// Yaw is read back from the transform, while pitch accumulates in pitch_. The body's rotation is
// rebuilt from yaw alone, so any tilt it had is dropped. With maxPitch at 80, a pitch_ of 75 and a
// pitchDegrees of -10 make 85, clamped to 80.
void FirstPersonController::Turn(float yawDegrees, float pitchDegrees) {
    const float yaw = transform().eulerAngles().y + yawDegrees;
    transform().setRotation(QuatFromEuler(Vec3(0, yaw, 0)));
    // Pushing the mouse up looks up, which is a negative turn about x.
    pitch_ = std::clamp(pitch_ - pitchDegrees, -maxPitch, maxPitch);
    if (Transform* pivot = cameraPivot.get()) {
        pivot->setLocalRotation(QuatFromEuler(Vec3(pitch_, 0, 0)));
    }
}

Vec2 FirstPersonController::WorldDrag() {
    Vec2 drag{0, 0};
    for (const Touch& touch : Engine::Current().input().touches()) {
        const auto looking =
            std::find(lookingFingers_.begin(), lookingFingers_.end(), touch.fingerId);
        switch (touch.phase) {
            case TouchPhase::Began:
                // A finger that lands on a control works the control, not the view.
                if (looking == lookingFingers_.end() &&
                    !EventSystem::Current().Raycast(touch.position))
                    lookingFingers_.push_back(touch.fingerId);
                break;
            // What a finger does was settled when it began: one that slides onto a control later
            // still turns the view, and one that began on a control never does.
            case TouchPhase::Moved:
                if (looking != lookingFingers_.end())
                    drag += touch.deltaPosition;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (looking != lookingFingers_.end()) {
                    // The movement reported with the lift still counts, and the id is removed so
                    // that a later touch reusing it is judged afresh.
                    drag += touch.deltaPosition;
                    lookingFingers_.erase(looking);
                }
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    return drag;
}

Vec3 FirstPersonController::Walk(const Vec3& from, float dt) {
    const Input& input = Engine::Current().input();
    Vec2 stick(input.GetAxis("Horizontal"), input.GetAxis("Vertical"));
    // Only lengths above 1 are cut, so a full diagonal of (1, 1) is no faster than straight ahead,
    // while a half-pushed stick still walks at half speed.
    if (glm::length(stick) > 1)
        stick = glm::normalize(stick);
    const Vec3 move =
        (Flat(transform().right()) * stick.x + Flat(transform().forward()) * stick.y) * walkSpeed *
        dt;
    return MoveHorizontally(from, move);
}

Vec3 FirstPersonController::MoveHorizontally(const Vec3& from, const Vec3& move) {
    if (glm::length(move) < 1e-6f)
        return from;
    bool blocked = false;
    const Vec3 flat = Slide(from, move, true, blocked);
    // A step is tried only when something too steep stopped the move and the last Fall found
    // ground, so a kerb cannot be climbed in mid-air.
    if (!blocked || !grounded_ || stepHeight <= 0)
        return flat;

    // Blocked on the ground: try the same move a kerb higher, then settle back down on top.
    RaycastHit hit;
    float rise = stepHeight;
    // A low ceiling limits the lift: one met after 0.2 m leaves a rise of 0.19.
    if (Cast(from, kUp, stepHeight + kSkin, hit))
        rise = std::max(0.0f, hit.distance - kSkin);
    if (rise < 1e-3f)
        return flat;
    bool ignored = false;
    const Vec3 raised = Slide(from + kUp * rise, move, true, ignored);
    // The way down must end on ground that can be stood on within the height just gained;
    // otherwise the plain slide stands.
    if (!Cast(raised, -kUp, rise + kSkin, hit) || !Supports(hit, raised))
        return flat;
    // Resting on the top edge of something taller than a kerb is not a step.
    if (hit.point.y - from.y > stepHeight + kSkin)
        return flat;
    const Vec3 stepped = raised - kUp * std::max(0.0f, hit.distance - kSkin);
    // The step is taken only if it gets further than sliding did, so a wall that also blocks the
    // raised capsule does not lift the player.
    if (HorizontalDistance(stepped, from) > HorizontalDistance(flat, from) + 1e-4f)
        return stepped;
    return flat;
}

Vec3 FirstPersonController::Fall(const Vec3& from, float dt) {
    // Skips the downward sweep while the player has not moved at all and the same collider is
    // still there, enabled, active and unmoved. Any of these failing leads to a fresh probe.
    if (resting_ && grounded_ && from == restingAt_) {
        const Collider* ground = ground_.get();
        if (ground && ground->enabled() && ground->gameObject().activeInHierarchy() &&
            ground->transform().worldChangedAt() == groundMovedAt_) {
            verticalSpeed_ = 0;
            return from;
        }
    }
    resting_ = false;
    const float gravity = std::max(0.0f, -PhysicsWorld::Current().gravity().y);
    verticalSpeed_ = std::max(verticalSpeed_ - gravity * dt, -kTerminalSpeed);
    // From rest with gravity 9.81 and a frame of 0.02 s, the speed becomes -0.196 and the drop
    // about 0.004 m. A grounded player then probes about 0.314 m with the default stepHeight.
    const float drop = std::max(0.0f, -verticalSpeed_ * dt);
    // On the ground the probe reaches a kerb's height down, so walking off one follows it.
    const float reach = drop + (grounded_ ? stepHeight : 0.0f) + kSkin;
    RaycastHit hit;
    if (Cast(from, -kUp, reach, hit) && Supports(hit, from)) {
        grounded_ = true;
        verticalSpeed_ = 0;
        const Vec3 landed = from - kUp * std::max(0.0f, hit.distance - kSkin);
        // Resting starts only when the landing left the position exactly as it was, that is when
        // the ground was already within kSkin. A landing that moved the player is probed once more
        // next frame.
        resting_ = landed == from && hit.collider;
        if (resting_) {
            restingAt_ = landed;
            ground_ = hit.collider;
            groundMovedAt_ = hit.collider->transform().worldChangedAt();
        }
        return landed;
    }
    // Nothing to stand on within reach. The drop slides with walking off, so a steep face is
    // followed downwards along its real normal instead of being treated as a wall.
    grounded_ = false;
    bool blocked = false;
    return Slide(from, -kUp * drop, false, blocked);
}

// Moves as far as the way is free, then along what stopped it. A walking move treats anything
// too steep to stand on as an upright wall, so the player never climbs one.
Vec3 FirstPersonController::Slide(const Vec3& from, const Vec3& move, bool walking,
                                  bool& blocked) const {
    Vec3 at = from;
    Vec3 remaining = move;
    for (int i = 0; i < kSlideSteps; ++i) {
        const float distance = glm::length(remaining);
        if (distance < 1e-5f)
            break;
        const Vec3 direction = remaining / distance;
        RaycastHit hit;
        // The sweep looks kSkin beyond the move, so that a surface just past its end still
        // shortens it and the gap is kept.
        if (!Cast(at, direction, distance + kSkin, hit)) {
            at += remaining;
            break;
        }
        // For a move of 1 and a hit at 0.5, the capsule travels 0.49 and 0.51 is left to redirect.
        const float travel = std::clamp(hit.distance - kSkin, 0.0f, distance);
        at += direction * travel;
        remaining = direction * (distance - travel);
        Vec3 normal = hit.normal;
        if (walking && !Walkable(normal)) {
            blocked = true;
            // With the upward part of the normal removed, a horizontal move stays horizontal along
            // a steep face. A normal with no sideways part gives no direction to slide in, so the
            // move ends.
            normal = Flat(normal);
            if (normal == Vec3(0))
                break;
        }
        // Takes out the part of the move that goes into the surface. On a walkable slope the full
        // normal is used, so the rest of the move tilts up the slope.
        remaining -= normal * glm::dot(remaining, normal);
    }
    return at;
}

Vec3 FirstPersonController::Depenetrate(const Vec3& from) const {
    const Body shape = body();
    QueryFilter filter;
    filter.layerMask = collisionMask;
    filter.triggers = QueryTriggerInteraction::Ignore;
    filter.ignoreUnder = &transform();
    PhysicsWorld& world = PhysicsWorld::Current();
    Vec3 at = from;
    for (int i = 0; i < kDepenetrationSteps; ++i) {
        // Repeated because a push out of one collider can end inside another. Each push goes kSkin
        // further than needed, so the sweeps that follow start clear of the surface.
        const Vec3 push =
            world.CapsulePenetration(at + shape.lower, at + shape.upper, shape.radius, filter);
        if (glm::length(push) < 1e-4f)
            break;
        at += push + glm::normalize(push) * kSkin;
    }
    return at;
}

// Sweeps the body as it would stand at the given position, not where the transform is now, so the
// stages can try places without moving the object. Triggers do not block.
bool FirstPersonController::Cast(const Vec3& at, const Vec3& direction, float distance,
                                 RaycastHit& hit) const {
    const Body shape = body();
    QueryFilter filter;
    filter.layerMask = collisionMask;
    filter.triggers = QueryTriggerInteraction::Ignore;
    filter.ignoreUnder = &transform();
    return PhysicsWorld::Current().CapsuleCast(at + shape.lower, at + shape.upper, shape.radius,
                                               direction, distance, hit, filter);
}

// Worked out on every call, so a changed scale or capsule counts from the next sweep. The default
// capsule at scale 1 has a half segment of 0.9 - 0.3 = 0.6, which puts the cap centres at heights
// 0.3 and 1.5. A shape that is no longer a capsule after scaling gets both centres in one place.
FirstPersonController::Body FirstPersonController::body() const {
    const CapsuleCollider& capsule = *capsule_;
    const ScaledShape scaled = ScaleShape(capsule.shape(), transform().lossyScale());
    const Vec3 centre = transform().rotation() * scaled.offset;
    const float half = scaled.kind == ColliderShape::Kind::Capsule ? scaled.halfSegment : 0.0f;
    return {centre - kUp * half, centre + kUp * half, scaled.radius};
}

// The rounded bottom meets a kerb's edge with a slanted normal; what counts is the face beside the
// edge, so the ground under the contact point is looked at too.
bool FirstPersonController::Supports(const RaycastHit& ground, const Vec3& at) const {
    if (Walkable(ground.normal))
        return true;
    const Vec3 outward = Flat(ground.point - at);
    // Contact straight below the origin has no side to look towards, so the slanted normal
    // decides.
    if (outward == Vec3(0))
        return false;
    QueryFilter filter;
    filter.layerMask = collisionMask;
    filter.triggers = QueryTriggerInteraction::Ignore;
    filter.ignoreUnder = &transform();
    RaycastHit face;
    // The ray starts 0.05 above the contact and is 0.1 long, so it finds a top face up to 0.05
    // below the contact point.
    const Vec3 above = ground.point + outward * kEdgeProbeInset + kUp * kEdgeProbeHeight;
    return PhysicsWorld::Current().Raycast(above, -kUp, kEdgeProbeHeight * 2, face, filter) &&
           Walkable(face.normal);
}

// The y of a unit normal is the cosine of the slope: a limit of 45 degrees asks for at least
// 0.707, so a normal of (0.6, 0.8, 0), about 37 degrees, can be stood on.
bool FirstPersonController::Walkable(const Vec3& normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit));
}

}  // namespace rs
