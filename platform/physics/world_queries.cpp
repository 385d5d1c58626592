// Ray casts, capsule sweeps and overlaps against the Bullet world, filtered by
// layer mask, the trigger rule and the caster's own hierarchy.

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/bullet_ray.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"

namespace rs {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::FromBullet;
using detail::Placement;
using detail::ToBullet;

namespace {

// Far beyond any scene of the game; an endless ray is cast this far.
constexpr float kQueryReach = 1000.0f;
// A sweep is stopped only by surfaces it moves into, not by those it slides along.
constexpr float kGrazingDot = -1e-3f;

// UseGlobal is looked up at the moment of the query, so a change to Physics::queriesHitTriggers
// takes effect on the next call without a sync.
bool HitsTriggers(QueryTriggerInteraction rule) {
    if (rule == QueryTriggerInteraction::UseGlobal)
        return Physics::queriesHitTriggers;
    return rule == QueryTriggerInteraction::Collide;
}

// For a hit inside a compound, Bullet reports the child's index in m_triangleIndex. With no shape
// info the result is -1, which Resolve reads as "child unknown" and can only settle for a body
// with a single child.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// The flag tells whether Bullet already turned the normal into world space. If not, the object's
// own basis turns it, with no translation since a normal is a direction. Normalizing matters
// because SweepHit compares a dot product with it against a fixed limit.
Vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    btVector3 world = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    return glm::normalize(FromBullet(world));
}

// Bodies are let through the broadphase; their compound's children are filtered one by one.
bool MayHit(const detail::BulletWorld& impl, const QueryFilter& filter,
            const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // An object that is a collider on its own has exactly one record, so the whole filter can be
    // run here, before any exact shape test. A body may mix layers among its children, so its hits
    // have to wait for addSingleResult, where the child is known.
    if (object->getUserIndex() != detail::kColliderObject)
        return true;
    const ColliderRecord* record = impl.Resolve(object, -1);
    return record && impl.Accepts(*record, filter);
}

// Collects ray hits in one of two ways. With keepAll, m_closestHitFraction is left alone, so
// Bullet has no reason to drop farther hits. Without it, each accepted hit shortens the ray. Both
// impl and filter are held by reference and must outlive the cast.
struct RayHits : btCollisionWorld::RayResultCallback {
    RayHits(const detail::BulletWorld& impl, const QueryFilter& filter, bool keepAll)
        : impl(impl), filter(filter), keepAll(keepAll) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayHit(impl, filter, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorldSpace) override {
        const ColliderRecord* record =
            impl.Resolve(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        // A refused hit returns the fraction unchanged, so the ray goes on as if the collider were
        // not there and can still find what lies behind it.
        if (!record || !impl.Accepts(*record, filter))
            return m_closestHitFraction;
        hits.push_back(
            {record, result.m_hitFraction,
             WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, inWorldSpace)});
        // The base class answers hasHit() from this pointer, so an override has to set it itself.
        m_collisionObject = result.m_collisionObject;
        if (keepAll)
            return m_closestHitFraction;
        // Shortening the ray lets Bullet skip what is farther: after a hit at fraction 0.3, an
        // object that starts at 0.6 need not be tested.
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    struct Hit {
        const ColliderRecord* record;
        float fraction;
        Vec3 normal;
    };
    const detail::BulletWorld& impl;
    const QueryFilter& filter;
    bool keepAll;
    std::vector<Hit> hits;
};

// Keeps just the latest accepted hit, which is enough because every accepted hit also lowers
// m_closestHitFraction. The direction must be of unit length, or kGrazingDot would not mean the
// same angle for every sweep.
struct SweepHit : btCollisionWorld::ConvexResultCallback {
    SweepHit(const detail::BulletWorld& impl, const QueryFilter& filter, const Vec3& direction)
        : impl(impl), filter(filter), direction(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayHit(impl, filter, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool inWorldSpace) override {
        const ColliderRecord* record =
            impl.Resolve(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        if (!record || !impl.Accepts(*record, filter))
            return m_closestHitFraction;
        const Vec3 n =
            WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, inWorldSpace);
        // For a sweep along (1,0,0), a floor with normal (0,1,0) gives a dot of 0 and is ignored,
        // while a wall with normal (-1,0,0) gives -1 and stops it. Surfaces facing away give a
        // positive dot and are ignored too. The fraction stays as it was, so a wall beyond the
        // floor is still found.
        if (glm::dot(n, direction) > kGrazingDot)
            return m_closestHitFraction;
        best = record;
        normal = n;
        point = FromBullet(result.m_hitPointLocal);
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    const detail::BulletWorld& impl;
    const QueryFilter& filter;
    Vec3 direction;
    const ColliderRecord* best = nullptr;
    Vec3 normal{0};
    Vec3 point{0};
};

// Every solid a shape sinks into, with its deepest contact and the way out of it.
struct PenetrationProbe : btCollisionWorld::ContactResultCallback {
    PenetrationProbe(const detail::BulletWorld& impl, const QueryFilter& filter,
                     const btCollisionObject& probe)
        : impl(impl), filter(filter), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayHit(impl, filter, proxy);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        // Bullet's distance is negative when shapes overlap. Contacts that only touch, or sink in
        // less than kOverlapDepth, are left out, so resting against a wall does not count as being
        // inside it.
        if (point.getDistance() > -detail::kOverlapDepth)
            return 0;
        // Bullet may hand over the pair in either order, so the probe is recognised by its
        // address. The other side's object and its child index must be taken from the same side.
        const bool probeFirst = first->getCollisionObject() == &probe;
        const btCollisionObject* other =
            probeFirst ? second->getCollisionObject() : first->getCollisionObject();
        const ColliderRecord* record = impl.Resolve(other, probeFirst ? secondIndex : firstIndex);
        if (!record || !impl.Accepts(*record, filter))
            return 0;
        // Bullet's normal points out of the second object; turn it to push the probe out.
        Vec3 push = FromBullet(point.m_normalWorldOnB);
        if (!probeFirst)
            push = -push;
        const float depth = -point.getDistance();
        // One collider can report several contact points. Keeping a single entry for each record,
        // the deepest, stops a box touched at four points from pushing four times.
        auto found = std::find_if(overlaps.begin(), overlaps.end(),
                                  [&](const Overlap& o) { return o.record == record; });
        if (found == overlaps.end()) {
            overlaps.push_back({record, push, depth});
        } else if (depth > found->depth) {
            *found = {record, push, depth};
        }
        return 0;
    }

    struct Overlap {
        const ColliderRecord* record;
        Vec3 push;
        float depth;
    };
    const detail::BulletWorld& impl;
    const QueryFilter& filter;
    const btCollisionObject& probe;
    std::vector<Overlap> overlaps;
};

RaycastHit MakeHit(const ColliderRecord& record, const Vec3& point, const Vec3& normal,
                   float distance) {
    RaycastHit hit;
    hit.collider = record.collider;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

// A capsule from cap centre to cap centre, or a sphere when they meet.
struct CapsuleProbe {
    // Bullet's capsule stands along its own Y axis, and its height counts only the stretch between
    // the cap centres. Points 1 apart with radius 0.5 thus give a height argument of 1 and a
    // capsule 2 tall in all.
    CapsuleProbe(const Vec3& point1, const Vec3& point2, float radius) {
        const Vec3 axis = point2 - point1;
        const float length = glm::length(axis);
        Quat rotation(1, 0, 0, 0);
        // Below this length the axis has no usable direction and dividing by the length would blow
        // up, so the shape becomes a sphere, which needs no rotation.
        if (length > 1e-6f) {
            shape = std::make_unique<btCapsuleShape>(radius, length);
            rotation = Quat(kUp, axis / length);  // turns the shape's long axis onto the capsule's
        } else {
            shape = std::make_unique<btSphereShape>(radius);
        }
        // Bullet's shapes are centred on their origin, so the pose sits midway between the two cap
        // centres.
        pose = btTransform(ToBullet(rotation), ToBullet((point1 + point2) * 0.5f));
    }
    // Owned here while Bullet only gets the raw pointer, so the probe must outlive any collision
    // object or sweep that uses its shape.
    std::unique_ptr<btConvexShape> shape;
    btTransform pose;
};

// Every hit the filter lets through along the segment, nearest first.
std::vector<RayHits::Hit> HitsAlong(detail::BulletWorld& impl, const Vec3& origin,
                                    const Vec3& along, float reach, const QueryFilter& filter) {
    RayHits ray(impl, filter, true);
    detail::RayTest(impl.world, ToBullet(origin), ToBullet(origin + along * reach), ray);
    std::stable_sort(ray.hits.begin(), ray.hits.end(),
                     [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    // The hits are a member of a local, which a plain return would copy; the move hands the vector
    // over.
    return std::move(ray.hits);
}

// In the order they were made.
std::vector<Collider*> CollidersOf(std::vector<ColliderRecord*> records) {
    // Sorting by serial makes the result independent of the order in which the overlap test came
    // across the colliders.
    std::sort(records.begin(), records.end(),
              [](const auto* a, const auto* b) { return a->serial < b->serial; });
    std::vector<Collider*> found;
    for (const ColliderRecord* record : records)
        found.push_back(record->collider);
    return found;
}

}  // namespace

// Turns what Bullet hit into the collider's record, or null when there is none to report. A
// collider placed on its own is found through the object's user pointer; one that is part of a
// body needs the child index as well.
ColliderRecord* detail::BulletWorld::Resolve(const btCollisionObject* object,
                                             int childIndex) const {
    if (!object)
        return nullptr;
    if (object->getUserIndex() == detail::kColliderObject) {
        auto* record = static_cast<ColliderRecord*>(object->getUserPointer());
        return record->collider ? record : nullptr;
    }
    if (object->getUserIndex() == detail::kBodyObject) {
        auto* body = static_cast<BodyRecord*>(object->getUserPointer());
        // A missing index is no loss when the body has one child, since the hit can only be that
        // one.
        if (childIndex < 0 && body->children.size() == 1)
            childIndex = 0;
        if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size()))
            return nullptr;
        // RebuildCompound adds the shapes in the order of the children list, so Bullet's child
        // index is also the index into that list.
        ColliderRecord* record = body->children[static_cast<size_t>(childIndex)];
        return record->collider && record->placement == Placement::Child ? record : nullptr;
    }
    return nullptr;
}

bool detail::BulletWorld::Accepts(const ColliderRecord& record, const QueryFilter& filter) const {
    const Collider* collider = record.collider;
    if (!collider)
        return false;
    // The layer is a bit position: layer 3 tests bit 8, so a mask of 8 or 12 lets it through and a
    // mask of 4 does not. Working in unsigned keeps the shift defined for layer 31.
    const int layer = collider->gameObject().layer();
    if ((static_cast<unsigned>(filter.layerMask) & (1u << layer)) == 0)
        return false;
    // The record's flag is the one from the last sync, matching how the collider is placed in
    // Bullet at this moment, not what the component's field may have become since.
    if (record.trigger && !HitsTriggers(filter.triggers))
        return false;
    if (filter.ignoreUnder && collider->transform().IsChildOf(filter.ignoreUnder))
        return false;
    return true;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit& hit, const QueryFilter& filter) {
    const float length = glm::length(direction);
    // The comparisons are written negated so that NaN fails them too. A false return leaves the
    // caller's hit untouched.
    if (!(length > 1e-8f) || !(maxDistance > 0))
        return false;
    impl_->SyncIfStale();
    const Vec3 along = direction / length;
    const float reach = std::min(maxDistance, kQueryReach);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + along * reach);
    RayHits ray(*impl_, filter, false);
    detail::RayTest(impl_->world, from, to, ray);
    if (ray.hits.empty())
        return false;
    const auto& nearest =
        *std::min_element(ray.hits.begin(), ray.hits.end(),
                          [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    // Since the direction is of unit length, the fraction scales straight to a distance: 0.25 of a
    // reach of 40 is 10.
    const float distance = nearest.fraction * reach;
    hit = MakeHit(*nearest.record, origin + along * distance, nearest.normal, distance);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, const QueryFilter& filter) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    if (!(length > 1e-8f) || !(maxDistance > 0))
        return hits;
    impl_->SyncIfStale();
    const Vec3 along = direction / length;
    const float reach = std::min(maxDistance, kQueryReach);
    // HitsAlong already sorts by fraction and every hit shares the same reach, so the list comes
    // out ordered by distance.
    for (const auto& found : HitsAlong(*impl_, origin, along, reach, filter)) {
        const float distance = found.fraction * reach;
        hits.push_back(MakeHit(*found.record, origin + along * distance, found.normal, distance));
    }
    return hits;
}

// A look is answered from the last one cast along the same line while no sync came between; one
// that reaches farther than it is cast again, as far as the longest look asked for so far.
bool PhysicsWorld::LookRaycast(const Vec3& eye, const Vec3& direction, float start, float length,
                               RaycastHit& hit, const QueryFilter& filter) {
    const float size = glm::length(direction);
    if (!(size > 1e-8f) || !(length > 0) || !(start >= 0))
        return false;
    impl_->SyncIfStale();
    const Vec3 along = direction / size;
    // Both start and end are measured from the eye, as are the distances in the memo; only the
    // reported hit is measured from the start.
    const float end = std::min(start + length, kQueryReach);
    detail::LookMemo& look = impl_->look;
    // A change not yet synced (one made while the world sends its calls) may already have taken
    // something out of Bullet: such a look is cast anew.
    const bool valid = !impl_->structureChanged && (look.castAtSync == impl_->syncs || look.kept) &&
                       look.eye == eye && look.direction == along && end <= look.reach;
    if (!valid) {
        // The reach only ever grows. After looks of 5 and then 30, the line is cast to 30, and a
        // later look of 5 along it is answered from the memo.
        longestLook_ = std::max(longestLook_, end);
        // The memo takes in all layers and triggers, so looks with different filters can share it;
        // each caller's own filter is applied to the entries below.
        QueryFilter everything;
        everything.layerMask = Physics::AllLayers;
        everything.triggers = QueryTriggerInteraction::Collide;
        look.entries.clear();
        for (const auto& found : HitsAlong(*impl_, eye, along, longestLook_, everything))
            look.entries.push_back({found.record, found.fraction * longestLook_, found.normal});
        look.eye = eye;
        look.direction = along;
        look.reach = longestLook_;
        // Two things keep the memo usable: the sync count not having moved on, or kept still being
        // set. The syncing code clears kept when something that may touch the line changes, so a
        // quiet sync does not cost a new cast.
        look.castAtSync = impl_->syncs;
        look.kept = true;
        // Records are marked with this number, so marks from an earlier look go out of date by
        // themselves and need no clearing. LookMayChange compares the two to see whether a moved
        // collider was among the hits.
        ++look.serial;
        const Vec3 far = eye + along * longestLook_;
        look.lineMin = glm::min(eye, far) - Vec3(detail::kLookLineGrowth);
        look.lineMax = glm::max(eye, far) + Vec3(detail::kLookLineGrowth);
        for (size_t i = 0; i < look.entries.size(); ++i) {
            look.entries[i].record->inLook = look.serial;
            // Hits at equal distances have no order but the one Bullet reported them in, which a
            // new cast need not repeat. Such a memo therefore serves only until the next sync.
            if (i > 0 && look.entries[i].distance == look.entries[i - 1].distance)
                look.kept = false;
        }
    }
    // A collider the look enters before its start holds the start: a ray from there would not
    // see it, and this one does not either.
    for (const detail::LookMemo::Entry& entry : look.entries) {
        // The entries are sorted, so nothing after this one can be in range. With start 2 and
        // length 3 the end is 5: an entry at 1 is passed over, one at 4 is reported at distance 2,
        // and one at 5 ends the search.
        if (entry.distance >= end)
            break;
        if (entry.distance > start && impl_->Accepts(*entry.record, filter)) {
            hit = MakeHit(*entry.record, eye + along * entry.distance, entry.normal,
                          entry.distance - start);
            return true;
        }
    }
    return false;
}

bool PhysicsWorld::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                               const Vec3& direction, float maxDistance, RaycastHit& hit,
                               const QueryFilter& filter) {
    const float length = glm::length(direction);
    if (!(length > 1e-8f) || !(maxDistance > 0) || !(radius > 0))
        return false;
    impl_->SyncIfStale();
    const Vec3 along = direction / length;
    const float reach = std::min(maxDistance, kQueryReach);
    CapsuleProbe capsule(point1, point2, radius);
    btTransform to = capsule.pose;
    // Only the origin moves and the rotation is shared, so the sweep is a pure translation along
    // the direction.
    to.setOrigin(capsule.pose.getOrigin() + ToBullet(along * reach));
    SweepHit sweep(*impl_, filter, along);
    impl_->world.convexSweepTest(capsule.shape.get(), capsule.pose, to, sweep);
    // A sweep that met nothing but grazed or filtered surfaces never set best, and counts as a
    // miss.
    if (!sweep.best)
        return false;
    hit = MakeHit(*sweep.best, sweep.point, sweep.normal, sweep.m_closestHitFraction * reach);
    return true;
}

Vec3 PhysicsWorld::CapsulePenetration(const Vec3& point1, const Vec3& point2, float radius,
                                      const QueryFilter& filter) {
    if (!(radius > 0))
        return Vec3(0);
    impl_->SyncIfStale();
    CapsuleProbe capsule(point1, point2, radius);
    btCollisionObject probe;
    probe.setCollisionShape(capsule.shape.get());
    probe.setWorldTransform(capsule.pose);
    // The caller's trigger rule is overridden in a copy, because a trigger must not push anything
    // out. The copy is a named local since the probe callback keeps a reference to it.
    QueryFilter solids = filter;
    solids.triggers = QueryTriggerInteraction::Ignore;
    PenetrationProbe overlaps(*impl_, solids, probe);
    impl_->world.contactTest(&probe, overlaps);
    // Deepest first; each push only adds what the earlier ones did not already cover.
    std::sort(overlaps.overlaps.begin(), overlaps.overlaps.end(),
              [](const auto& a, const auto& b) { return a.depth > b.depth; });
    Vec3 push(0);
    for (const auto& overlap : overlaps.overlaps) {
        // The push so far already moves the shape some way along this normal, and only the rest is
        // added. After 0.3 up out of one floor, a second floor 0.1 deep is missing 0.1 - 0.3 =
        // -0.2 and adds nothing, while a wall facing sideways has a dot of 0 and adds its whole
        // depth.
        const float missing = overlap.depth - glm::dot(push, overlap.push);
        if (missing > detail::kOverlapDepth)
            push += overlap.push * missing;
    }
    return push;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                const Quat& rotation, const QueryFilter& filter) {
    impl_->SyncIfStale();
    std::unique_ptr<btBoxShape> box = detail::MakeBox(halfExtents);
    // A rotation that has drifted from unit length would scale or skew the box's pose, so it is
    // normalized first.
    const btTransform pose(ToBullet(glm::normalize(rotation)), ToBullet(center));
    auto wanted = [&](const ColliderRecord& record) { return impl_->Accepts(record, filter); };
    return CollidersOf(impl_->Overlapping(*box, pose, wanted));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                   const QueryFilter& filter) {
    // A zero, negative or NaN radius finds nothing, and returns before any sync is made.
    if (!(radius > 0))
        return {};
    impl_->SyncIfStale();
    btSphereShape sphere(radius);
    const btTransform pose(btQuaternion::getIdentity(), ToBullet(center));
    auto wanted = [&](const ColliderRecord& record) { return impl_->Accepts(record, filter); };
    return CollidersOf(impl_->Overlapping(sphere, pose, wanted));
}

}  // namespace rs
