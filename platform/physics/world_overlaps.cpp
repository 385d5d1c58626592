// Which colliders a convex shape overlaps. Triggers ask this every step, so it
// answers yes or no, from the shapes' geometry where it can and with GJK alone
// otherwise: the penetration depth a contact test would also work out (with EPA)
// is several times dearer and not needed here.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <optional>

#include "platform/physics/bullet_world.h"

namespace rs::detail {
namespace {

// The shape's core and the margin that rounds it out, as GJK sees them, for the shapes colliders
// are made of.
std::optional<RoundedCore> CoreOf(const btConvexShape& shape, const btTransform& pose) {
    RoundedCore core;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            core.kind = RoundedCore::Kind::Point;
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            core.kind = RoundedCore::Kind::Segment;
            core.half[capsule.getUpAxis()] = capsule.getHalfHeight();
            break;
        }
        case BOX_SHAPE_PROXYTYPE:
            core.kind = RoundedCore::Kind::Box;
            core.half =
                FromBullet(static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin());
            break;
        default:
            return std::nullopt;
    }
    core.radius = shape.getMargin();
    core.center = FromBullet(pose.getOrigin());
    const btMatrix3x3& basis = pose.getBasis();
    for (int axis = 0; axis < 3; ++axis)
        core.axes[axis] = FromBullet(basis.getColumn(axis));
    return core;
}

struct Candidates : btBroadphaseAabbCallback {
    explicit Candidates(std::vector<const btCollisionObject*>& into) : found(into) {
        found.clear();
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& found;
};

}  // namespace

// GJK runs on the shapes' cores (a box shrunk by its margin, a sphere's centre, a capsule's
// segment); the margins then round them out to their real size.
bool GjkShapesOverlap(const btConvexShape& a, const btTransform& aPose, const btConvexShape& b,
                      const btTransform& bPose) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = bPose.getOrigin() - aPose.getOrigin();
    if (!btGjkEpaSolver2::Distance(&a, aPose, &b, bPose, guess, result)) {
        return result.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    return result.distance - a.getMargin() - b.getMargin() < -kOverlapDepth;
}

bool ShapesOverlap(const btConvexShape& a, const btTransform& aPose, const btConvexShape& b,
                   const btTransform& bPose) {
    const std::optional<RoundedCore> aCore = CoreOf(a, aPose);
    const std::optional<RoundedCore> bCore = CoreOf(b, bPose);
    if (aCore && bCore) {
        if (const std::optional<bool> overlap = ExactOverlap(*aCore, *bCore))
            return *overlap;
    }
    return GjkShapesOverlap(a, aPose, b, bPose);
}

namespace {

// Whether two boxes meet.
bool Meets(const btVector3& low, const btVector3& high, const btVector3& min,
           const btVector3& max) {
    return low.x() <= max.x() && min.x() <= high.x() && low.y() <= max.y() && min.y() <= high.y() &&
           low.z() <= max.z() && min.z() <= high.z();
}

bool Meets(const ColliderRecord& record, const btVector3& min, const btVector3& max) {
    return Meets(record.boundsMin, record.boundsMax, min, max);
}

const btConvexShape& ConvexOf(const ColliderRecord& record) {
    return *static_cast<const btConvexShape*>(record.shape.get());
}

// Whether two colliders of their own overlap as they stand.
bool OwnOverlap(const ColliderRecord& a, const ColliderRecord& b) {
    return ShapesOverlap(ConvexOf(a), a.object->getWorldTransform(), ConvexOf(b),
                         b.object->getWorldTransform());
}

}  // namespace

// The broadphase only narrows the candidates: GJK decides, so testing a wider set of candidates
// finds the same overlaps. A pair where neither moved overlaps as it did.
void BulletWorld::OverlappingUnmoved(ColliderRecord& trigger, Consider consider,
                                     std::vector<ColliderRecord*>& overlapping) {
    auto ownAndConsidered = [&](const ColliderRecord& other) {
        return other.collider && other.placement == Placement::Own && consider(other);
    };
    for (ColliderRecord* other : trigger.lastOverlaps) {
        if (!ownAndConsidered(*other))
            continue;
        if (other->movedAt <= trigger.overlapsAt || OwnOverlap(trigger, *other))
            overlapping.push_back(other);
    }
    // The cheap questions first: most of what moved is nowhere near.
    for (const MovedOwn& moved : movedOwn) {
        if (moved.movedAt <= trigger.overlapsAt ||
            !Meets(moved.min, moved.max, trigger.boundsMin, trigger.boundsMax) ||
            !consider(*moved.record) ||
            std::find(trigger.lastOverlaps.begin(), trigger.lastOverlaps.end(), moved.record) !=
                trigger.lastOverlaps.end())
            continue;
        if (OwnOverlap(trigger, *moved.record))
            overlapping.push_back(moved.record);
    }
    AddNearBodyParts(trigger, consider, overlapping);
}

namespace {

// How much larger than its bounds a moving trigger's loose box is on each side: a car's sensor
// at full speed crosses it in a few steps, one standing still never leaves it.
constexpr float kLooseSlack = 0.5f;

bool Inside(const btVector3& min, const btVector3& max, const btVector3& looseMin,
            const btVector3& looseMax) {
    return looseMin.x() <= min.x() && looseMin.y() <= min.y() && looseMin.z() <= min.z() &&
           max.x() <= looseMax.x() && max.y() <= looseMax.y() && max.z() <= looseMax.z();
}

}  // namespace

// A collider of its own not in the loose box when it was searched, and not moved since, is not
// in it now: the loose box holds the trigger's bounds, so such a collider cannot overlap it.
void BulletWorld::OverlappingNearby(ColliderRecord& trigger, Consider consider,
                                    std::vector<ColliderRecord*>& overlapping) {
    const btVector3& min = trigger.boundsMin;
    const btVector3& max = trigger.boundsMax;
    auto own = [&](const ColliderRecord& other) {
        return &other != &trigger && other.collider && other.placement == Placement::Own;
    };
    if (!trigger.nearbyKnown || !Inside(min, max, trigger.looseMin, trigger.looseMax)) {
        const btVector3 slack(kLooseSlack, kLooseSlack, kLooseSlack);
        trigger.looseMin = min - slack;
        trigger.looseMax = max + slack;
        Candidates found(candidates);
        broadphase.aabbTest(trigger.looseMin, trigger.looseMax, found);
        trigger.nearby.clear();
        for (const btCollisionObject* object : candidates) {
            ColliderRecord* record =
                object->getUserIndex() == kColliderObject ? Resolve(object, -1) : nullptr;
            if (record && own(*record))
                trigger.nearby.push_back(record);
        }
        trigger.nearbyKnown = true;
    } else {
        for (const MovedOwn& moved : movedOwn) {
            if (moved.movedAt > trigger.overlapsAt && moved.record != &trigger &&
                Meets(moved.min, moved.max, trigger.looseMin, trigger.looseMax) &&
                std::find(trigger.nearby.begin(), trigger.nearby.end(), moved.record) ==
                    trigger.nearby.end())
                trigger.nearby.push_back(moved.record);
        }
    }
    for (ColliderRecord* other : trigger.nearby) {
        if (own(*other) && Meets(*other, min, max) && consider(*other) &&
            OwnOverlap(trigger, *other))
            overlapping.push_back(other);
    }
    AddNearBodyParts(trigger, consider, overlapping);
}

void BulletWorld::AddNearBodyParts(const ColliderRecord& trigger, Consider consider,
                                   std::vector<ColliderRecord*>& overlapping) const {
    for (const BodyBounds& near : bodyBounds) {
        if (Meets(near.min, near.max, trigger.boundsMin, trigger.boundsMax))
            AddBodyParts(*near.body->body, ConvexOf(trigger), trigger.object->getWorldTransform(),
                         consider, overlapping);
    }
}

void BulletWorld::AddBodyParts(const btCollisionObject& object, const btConvexShape& shape,
                               const btTransform& pose, Consider consider,
                               std::vector<ColliderRecord*>& overlapping) const {
    if (object.getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
        return;  // a body with nothing solid
    const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        ColliderRecord* record = Resolve(&object, i);
        const btTransform childPose = object.getWorldTransform() * compound->getChildTransform(i);
        const auto* child = static_cast<const btConvexShape*>(compound->getChildShape(i));
        if (record && consider(*record) && ShapesOverlap(shape, pose, *child, childPose))
            overlapping.push_back(record);
    }
}

std::vector<ColliderRecord*> BulletWorld::Overlapping(const btConvexShape& shape,
                                                      const btTransform& pose, Consider consider,
                                                      ColliderRecord* asking) {
    btVector3 min;
    btVector3 max;
    shape.getAabb(pose, min, max);
    std::vector<const btCollisionObject*> found;
    Candidates candidates(found);
    broadphase.aabbTest(min, max, candidates);

    std::vector<ColliderRecord*> overlapping;
    std::vector<OverlapTest> tests;
    for (const btCollisionObject* object : candidates.found) {
        if (object->getUserIndex() == kColliderObject) {
            ColliderRecord* record = Resolve(object, -1);
            if (!record || !consider(*record))
                continue;
            auto test = [&] {
                return ShapesOverlap(shape, pose,
                                     *static_cast<const btConvexShape*>(record->shape.get()),
                                     object->getWorldTransform());
            };
            const bool overlap = asking ? Retest(*asking, *record, test, tests) : test();
            if (overlap)
                overlapping.push_back(record);
            continue;
        }
        AddBodyParts(*object, shape, pose, consider, overlapping);
    }
    if (asking) {
        std::sort(tests.begin(), tests.end(), [](const OverlapTest& a, const OverlapTest& b) {
            return a.otherSerial < b.otherSerial;
        });
        asking->overlapTests = std::move(tests);
    }
    return overlapping;
}

template <class Test>
bool BulletWorld::Retest(const ColliderRecord& asking, const ColliderRecord& other,
                         const Test& test, std::vector<OverlapTest>& tests) const {
    const auto& last = asking.overlapTests;
    auto found = std::lower_bound(
        last.begin(), last.end(), other.serial,
        [](const OverlapTest& t, uint64_t serial) { return t.otherSerial < serial; });
    const bool still = found != last.end() && found->otherSerial == other.serial &&
                       found->testedAt >= asking.movedAt && found->testedAt >= other.movedAt;
    const bool overlap = still ? found->overlap : test();
    tests.push_back({other.serial, overlap, still ? found->testedAt : changes});
    return overlap;
}

}  // namespace rs::detail
