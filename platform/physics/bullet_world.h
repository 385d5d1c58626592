#pragma once
// The Bullet side of the physics world, private to this folder: no header the
// game includes pulls this in.
//
// Every collider not on a body, and every trigger, is a collision object of
// its own. The solid colliders of a body are the children of one compound
// shape, with the body's centre of mass at its object's origin. Triggers sit
// in the broadphase with an empty mask, so Bullet never pairs them; the world
// tests each trigger against everything once per step instead.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/contact_events.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_overlap.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody.h"

namespace rs {

class GameObject;

namespace detail {

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    friend bool operator==(const Pose&, const Pose&) = default;
};

inline btTransform ToBullet(const Pose& pose) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

struct BodyRecord;

// What a trigger found when it last tested another collider of its own (not on a body).
struct OverlapTest {
    uint64_t otherSerial = 0;
    bool overlap = false;
    uint64_t testedAt = 0;  // BulletWorld::changes then
};

// What a collision object's user index says its user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

enum class Placement {
    None,   // takes no part (disabled, inactive, or not yet built)
    Own,    // its own collision object: static colliders and every trigger
    Child,  // a child of its body's compound shape
};

struct ColliderRecord {
    Collider* collider = nullptr;  // null once it left the world
    uint64_t serial = 0;
    Placement placement = Placement::None;
    BodyRecord* body = nullptr;  // the body it moves with, for triggers too
    bool trigger = false;
    ColliderShape builtShape;
    Vec3 builtScale{0, 0, 0};
    std::unique_ptr<btCollisionShape> shape;
    Vec3 offset{0, 0, 0};                       // the shape's centre from its object's origin
    std::unique_ptr<btCollisionObject> object;  // when Own
    int childIndex = -1;                        // when Child
    Pose pose;                                  // world pose when Own, pose in the body when Child
    // Transform::changeCount() when its owner, scale and pose were last read from the scene, and
    // when its own pose was last given to Bullet.
    uint64_t syncedAt = 0;
    uint64_t poseAt = 0;
    // Transform::hierarchyChanges() when the body it moves with was last found.
    uint64_t ownerAt = 0;
    // BulletWorld::changes when its collision object last moved or changed shape, and that
    // object's bounds then.
    uint64_t movedAt = 0;
    btVector3 boundsMin{0, 0, 0};
    btVector3 boundsMax{0, 0, 0};
    // A trigger's last tests against colliders of their own, by serial: a pair where neither
    // moved since overlaps as it did.
    std::vector<OverlapTest> overlapTests;
    // A trigger's colliders of their own that it overlapped at its last step, when
    // BulletWorld::changes was `overlapsAt`.
    std::vector<ColliderRecord*> lastOverlaps;
    uint64_t overlapsAt = 0;
    // A moving trigger's loose box, a little larger than its bounds, and the colliders of their
    // own that were in it when it was searched or moved into it since: the broadphase is searched
    // again only once the trigger's bounds leave it.
    bool nearbyKnown = false;
    btVector3 looseMin{0, 0, 0};
    btVector3 looseMax{0, 0, 0};
    std::vector<ColliderRecord*> nearby;
    // The number of the look cast it was last met by (LookMemo::serial), marked as the look reads
    // it.
    mutable uint64_t inLook = 0;
    bool reportedProblem = false;
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;  // null once it left the world
    uint64_t serial = 0;
    bool participates = false;
    bool inWorld = false;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<ColliderRecord*> children;  // compound child i is children[i]
    bool childrenChanged = true;
    // Settings last given to Bullet.
    bool kinematic = false;
    float mass = -1;
    bool gravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float drag = -1;
    float angularDrag = -1;
    bool warnedMass = false;
    Pose written;            // the transform's pose as the world last left it
    uint64_t writtenAt = 0;  // Transform::changeCount() then
    Vec3 velocityBeforeStep{0, 0, 0};
    bool awakeBeforeStep = true;
};

// How much the boxes a kept look is held against grow on each side, far more than rounding
// moves a hit.
inline constexpr float kLookLineGrowth = 0.01f;

// Every entry along one line from an eye, whatever its layer or trigger rule, as the world stood
// at one sync: the look that several behaviours ask about each frame, cast once for them all.
struct LookMemo {
    struct Entry {
        const ColliderRecord* record;
        float distance;  // from the eye
        Vec3 normal;
    };
    Vec3 eye{0, 0, 0};
    Vec3 direction{0, 0, 0};
    float reach = 0;
    uint64_t castAtSync = 0;     // BulletWorld::syncs then; 0 before the first cast
    std::vector<Entry> entries;  // nearest first
    // Each cast's own number, marked on the colliders it met.
    uint64_t serial = 0;
    // Still what a cast would meet, at later syncs too: nothing that moved since met the line or
    // was met by it, no body near it stirred, nothing came or went. The player's eye stands still
    // for most frames while cars and shoppers move elsewhere. A cast that met two colliders at
    // the same distance is not kept: the broadphase's order, which may change as its tree does,
    // decides which of them comes first.
    bool kept = false;
    // The box round the line, grown as LookMayChange grows the boxes it meets.
    Vec3 lineMin{0, 0, 0};
    Vec3 lineMax{0, 0, 0};
};

// A test of candidates borrowed for the length of one call: the trigger pass hands one down to
// each trigger's search without the copy and the indirect calls of a std::function.
class Consider {
  public:
    template <class Test>
    Consider(const Test& test)  // NOLINT: made from the caller's lambda at every call
        : test_(&test), call_([](const void* held, const ColliderRecord& record) {
              return static_cast<bool>((*static_cast<const Test*>(held))(record));
          }) {}
    bool operator()(const ColliderRecord& record) const { return call_(test_, record); }

  private:
    const void* test_;
    bool (*call_)(const void*, const ColliderRecord&);
};

// A collider of its own that moved since the triggers' last step, with what the triggers ask of
// it first, side by side: every trigger goes over these.
struct MovedOwn {
    ColliderRecord* record;
    btVector3 min;
    btVector3 max;
    uint64_t movedAt;
};

struct SyncStamp {
    int64_t frame = -1;
    double fixedTime = -1;
    bool inFixedStep = false;
    friend bool operator==(const SyncStamp&, const SyncStamp&) = default;
};

// The Bullet world with the records of every collider and body in it.
struct BulletWorld {
    BulletWorld();
    ~BulletWorld();

    // --- structure and poses (world_sync.cpp) ---
    void Sync();
    void SyncIfStale();
    void SyncMoved();
    // Before a step: a whole sync where the structure changed or a shape field was written since
    // the last one, else only what moved.
    void SyncForStep();
    void PlaceCollider(detail::ColliderRecord& record);
    void Detach(detail::ColliderRecord& record);
    void SyncOwnPose(detail::ColliderRecord& record);
    // The kept look may no longer be what a cast would meet: forgets it when the collider, as
    // it stands after a move, was met by it or reaches its line, or when the box does.
    void LookMayChange(const detail::ColliderRecord& record);
    void LookMayChange(const btVector3& min, const btVector3& max);
    // The look may change for a body's parts: any moved, or the body did.
    void LookMayChange(const detail::BodyRecord& body);
    // Moves a collider of its own to its new bounds in the broadphase.
    void MoveInBroadphase(detail::ColliderRecord& record);
    void SyncBody(detail::BodyRecord& body);
    void RebuildCompound(detail::BodyRecord& body);
    void ApplyBodySettings(detail::BodyRecord& body);
    void AddBodyToWorld(detail::BodyRecord& body);
    void RemoveBodyFromWorld(detail::BodyRecord& body);
    void WriteBackDynamicPoses();
    void ResyncTriggersOnBodies();
    // Wakes the bodies whose boxes meet the bounds of the collider's last move.
    void WakeBodiesNear(const detail::ColliderRecord& record);
    detail::BodyRecord* OwnerOf(const GameObject& object) const;
    void RemoveCollider(Collider& collider, bool sendExits);
    void RemoveBody(Rigidbody& rigidbody);

    // --- step results (physics_world.cpp) ---
    std::vector<detail::ColliderPair> FindTriggerPairs();
    // What a trigger that has not moved since its last step overlaps now, added to `overlapping`:
    // what it overlapped then and still does, the colliders that moved since, and the bodies'
    // parts near it.
    void OverlappingUnmoved(detail::ColliderRecord& trigger, detail::Consider consider,
                            std::vector<detail::ColliderRecord*>& overlapping);
    // What a trigger that moved since its last step overlaps now, added to `overlapping`: the
    // colliders in its loose box (searched again once it left it), and the bodies' parts near it.
    void OverlappingNearby(detail::ColliderRecord& trigger, detail::Consider consider,
                           std::vector<detail::ColliderRecord*>& overlapping);
    // The colliders moved since the triggers' last step, in no order, each at least once; called
    // once a collision object stands where it moved to.
    void MarkMoved(detail::ColliderRecord& record);
    std::vector<detail::Contact> FindContacts();

    // Every collider the shape overlaps, from its bounds down to GJK (world_overlaps.cpp).
    // `consider` picks the candidates worth the exact test.
    // A trigger that asks (`asking`) keeps its tests and reuses those still valid.
    std::vector<detail::ColliderRecord*> Overlapping(const btConvexShape& shape,
                                                     const btTransform& pose,
                                                     detail::Consider consider,
                                                     detail::ColliderRecord* asking = nullptr);
    // The parts of a body the shape overlaps.
    void AddBodyParts(const btCollisionObject& object, const btConvexShape& shape,
                      const btTransform& pose, detail::Consider consider,
                      std::vector<detail::ColliderRecord*>& overlapping) const;
    // The asking trigger's last result against `other` while neither moved, else a new test.
    template <class Test>
    bool Retest(const detail::ColliderRecord& asking, const detail::ColliderRecord& other,
                const Test& test, std::vector<detail::OverlapTest>& tests) const;

    // --- queries (world_queries.cpp) ---
    detail::ColliderRecord* Resolve(const btCollisionObject* object, int childIndex) const;
    bool Accepts(const detail::ColliderRecord& record, const QueryFilter& filter) const;
    // The body a collider moved with at the last sync, without searching its parents.
    static Rigidbody* BodyOf(const Collider& collider);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<detail::ColliderRecord>> colliders;  // in the order they were made
    std::vector<std::unique_ptr<detail::BodyRecord>> bodies;
    std::unordered_map<const GameObject*, detail::BodyRecord*> bodyByObject;
    // The colliders on each transform, by the transform's registry slot: a transform reported as
    // moved leads straight to what it carries, with no search of its object's components.
    struct CollidersOnTransform {
        uint32_t generation = 0;
        std::vector<detail::ColliderRecord*> records;
    };
    std::vector<CollidersOnTransform> collidersBySlot;
    void ListOnTransform(detail::ColliderRecord& record);
    // The colliders on this transform, in the order they were made.
    const std::vector<detail::ColliderRecord*>& CollidersOn(const Transform& transform) const;
    void UnlistOnTransform(const detail::ColliderRecord& record);
    // What the last sync of what moved went over, kept so the next one reuses their room.
    std::vector<ObjectId> movedTransforms;
    std::vector<detail::ColliderRecord*> movedRecords;
    // Shapes replaced since the last step; a compound may still point at them until it is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds;
    uint64_t nextSerial = 1;
    // Counts every move or change of shape of a collider's own collision object.
    uint64_t changes = 0;
    std::vector<detail::ColliderRecord*> movedSinceTriggers;
    // The triggers taking part, in the order they were made, listed again after any collider
    // left its place: the steps go over these rather than over every collider.
    std::vector<detail::ColliderRecord*> placedTriggers;
    bool placedTriggersStale = true;
    // The triggers taking part, listed again first if stale.
    const std::vector<detail::ColliderRecord*>& PlacedTriggers();
    // The bounds of the bodies with solid parts, taken after the step for the triggers to meet.
    struct BodyBounds {
        detail::BodyRecord* body;
        btVector3 min;
        btVector3 max;
    };
    std::vector<BodyBounds> bodyBounds;
    // The parts of the bodies near a trigger of its own that it overlaps.
    void AddNearBodyParts(const detail::ColliderRecord& trigger, detail::Consider consider,
                          std::vector<detail::ColliderRecord*>& overlapping) const;
    // movedSinceTriggers as the triggers' step reads it, and the room the step's searches reuse.
    std::vector<detail::MovedOwn> movedOwn;
    std::vector<detail::ColliderRecord*> foundByTrigger;
    std::vector<const btCollisionObject*> candidates;
    // Records were freed, or objects changed parents (which decides who may pair), since the
    // triggers' last step: each tests everything near it again.
    bool triggersTestAll = true;
    uint64_t hierarchyAtTriggers = 0;
    bool structureChanged = true;
    // The participating bodies differ from the last sync's, so any collider's owner may too.
    bool bodiesChanged = true;
    bool holes = false;
    bool sendingCalls = false;
    detail::SyncStamp lastSync;
    // Counts the syncs, whole or of what moved: between two, queries see the same world.
    uint64_t syncs = 0;
    detail::LookMemo look;
    // ShapeFieldWrites() at the last whole sync.
    uint64_t shapesReadAt = 0;
    detail::ContactEvents events;
};

// Whether two convex shapes overlap by more than kOverlapDepth: from their geometry where the
// pair allows (world_overlaps.cpp), else by GJK.
bool ShapesOverlap(const btConvexShape& a, const btTransform& aPose, const btConvexShape& b,
                   const btTransform& bPose);
bool GjkShapesOverlap(const btConvexShape& a, const btTransform& aPose, const btConvexShape& b,
                      const btTransform& bPose);

// A Bullet shape for a collider's scaled shape, centred on the shape's own centre.
std::unique_ptr<btCollisionShape> MakeShape(const ScaledShape& shape);
// A box whose rounded margin stays small against its size, so thin boxes keep their corners.
std::unique_ptr<btBoxShape> MakeBox(const Vec3& halfExtents);
}  // namespace detail

}  // namespace rs
