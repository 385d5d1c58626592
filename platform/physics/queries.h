#pragma once
// Questions the game asks the physics world of the current engine: what a ray
// hits first, what overlaps a box. Layer masks choose which objects count, and
// the trigger rule whether triggers do.

#include <limits>
#include <vector>

#include "platform/math.h"

namespace rs {

class Collider;
class Rigidbody;
class Transform;

namespace Physics {
inline constexpr int AllLayers = ~0;
inline constexpr int IgnoreRaycastLayer = 1 << 2;
inline constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
// An endless ray; casts stop at 1 km, far beyond any scene of the game.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Whether queries with the UseGlobal rule hit triggers. For the whole process.
inline bool queriesHitTriggers = true;
}  // namespace Physics

enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers says
    Ignore,
    Collide,
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

// What a query may hit.
struct QueryFilter {
    int layerMask = Physics::DefaultRaycastLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    // Colliders of this object and its children are not hit (the caster's own body).
    const Transform* ignoreUnder = nullptr;
};

namespace Physics {

// The nearest hit along the ray within maxDistance. A ray that starts inside a
// collider does not hit that collider.
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
             float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
             int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every hit along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(
    const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
    int layerMask = DefaultRaycastLayers,
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// What the ray from `start` along the line from `eye` meets first within `length`, as Raycast
// from that point would answer; the hit's distance is from that point. The looks that many
// behaviours cast from the player's eye each frame (each from its own start, with its own reach,
// layers and trigger rule) are answered from one cast along the line while nothing in the world
// moved, appeared or went since.
bool LookRaycast(const Vec3& eye, const Vec3& direction, float start, float length, RaycastHit& hit,
                 int layerMask = DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// The first hit of a capsule (cap centres point1 and point2) swept along
// direction. Surfaces it is moving away from or along do not stop it.
bool CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                 RaycastHit& hit, float maxDistance = Infinity,
                 int layerMask = DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Colliders overlapping a box (half extents, rotation) or a sphere, in the order they were made.
std::vector<Collider*> OverlapBox(
    const Vec3& center, const Vec3& halfExtents, const Quat& rotation = Quat(1, 0, 0, 0),
    int layerMask = AllLayers,
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapSphere(
    const Vec3& center, float radius, int layerMask = AllLayers,
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Colliders follow their transforms at every fixed step, and a query brings them up to date
// once per part of the frame (each fixed step; the updates). A collider moved by hand and queried
// again in the same part (or in a test between frames) needs this call in between.
void SyncTransforms();

Vec3 gravity();
void setGravity(const Vec3& gravity);

}  // namespace Physics
}  // namespace rs
