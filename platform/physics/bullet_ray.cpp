/*
 * Casts a segment in two stages: the broadphase offers objects by their bounds, then each object's
 * shape is solved part by part in that part's own frame. RayTest hands the broadphase a Candidates
 * callback, which filters each object and passes it to RayTestObject; from there it goes to Cast
 * or, if some part has no exact test here, to Bullet's own cast. Both routes report to one result
 * callback, whose m_closestHitFraction decides what still counts as nearer.
 */
#include "platform/physics/bullet_ray.h"

#include <optional>

#include "platform/physics/bullet_world.h"
#include "platform/physics/ray_shapes.h"

namespace rs::detail {
namespace {

// Whether every part of the shape is one the exact tests know.
bool Solvable(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE:
        case CAPSULE_SHAPE_PROXYTYPE:
        case EMPTY_SHAPE_PROXYTYPE:
            return true;
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                // One unknown part, however deeply nested, sends the whole object to Bullet,
                // because Enter would answer "no hit" for it and the part would vanish from the
                // cast.
                if (!Solvable(*compound.getChildShape(i)))
                    return false;
            }
            return true;
        }
        default:
            return false;
    }
}

// Takes the segment in the shape's own frame. An empty shape ends in the default case and is never
// hit.
std::optional<RayEntry> Enter(const btCollisionShape& shape, const Vec3& from, const Vec3& to) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // The box's corners stand at its half extents with the margin, as Bullet casts it.
            return RayEntersBox(
                from, to,
                FromBullet(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()));
        case SPHERE_SHAPE_PROXYTYPE:
            return RayEntersSphere(from, to, static_cast<const btSphereShape&>(shape).getRadius());
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            return RayEntersCapsule(from, to, capsule.getRadius(), capsule.getHalfHeight(),
                                    capsule.getUpAxis());
        }
        default:
            return std::nullopt;
    }
}

// Recurses through compounds, multiplying poses down to each part. childIndex is the index within
// the innermost compound, or -1 for an object that is a single shape.
void Cast(const btVector3& from, const btVector3& to, const btCollisionObject& object,
          const btCollisionShape& shape, const btTransform& pose, int childIndex,
          btCollisionWorld::RayResultCallback& results) {
    if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            Cast(from, to, object, *compound.getChildShape(i), pose * compound.getChildTransform(i),
                 i, results);
        return;
    }
    // A rigid pose keeps lengths, so fractions compare directly between parts and objects. With
    // the pose at x = 10, a segment from x = 4 to 14 becomes -6 to 4; a sphere of radius 1 is
    // entered at -1, fraction 0.5 in both frames.
    const std::optional<RayEntry> entry =
        Enter(shape, FromBullet(pose.invXform(from)), FromBullet(pose.invXform(to)));
    // On a tie the earlier hit stays.
    if (!entry || !(entry->fraction < results.m_closestHitFraction))
        return;
    // Lives only until addSingleResult returns, so a callback must copy the index, not keep the
    // pointer.
    btCollisionWorld::LocalShapeInfo part{-1, childIndex};
    btCollisionWorld::LocalRayResult result(&object, childIndex >= 0 ? &part : nullptr,
                                            pose.getBasis() * ToBullet(entry->normal),
                                            entry->fraction);
    // The normal was rotated by the pose above; true tells the callback it is already in world
    // space.
    results.addSingleResult(result, true);
}

struct Candidates : btBroadphaseRayCallback {
    Candidates(const btVector3& from, const btVector3& to,
               btCollisionWorld::RayResultCallback& results)
        : from(from), to(to), results(results) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than fraction 0.
        if (results.m_closestHitFraction == 0)
            return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (results.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
            RayTestObject(from, to, *object, results);
        return true;
    }

    btVector3 from;
    btVector3 to;
    btCollisionWorld::RayResultCallback& results;
};

}  // namespace

void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& results) {
    Candidates candidates(from, to, results);
    world.getBroadphase()->rayTest(from, to, candidates);
}

// Does not ask needsCollision, so a direct caller applies its own filter.
void RayTestObject(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                   btCollisionWorld::RayResultCallback& results) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (!Solvable(shape)) {
        btTransform start = btTransform::getIdentity();
        btTransform end = btTransform::getIdentity();
        start.setOrigin(from);
        end.setOrigin(to);
        btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(&object),
                                        const_cast<btCollisionShape*>(&shape),
                                        object.getWorldTransform(), results);
        return;
    }
    Cast(from, to, object, shape, object.getWorldTransform(), -1, results);
}

}  // namespace rs::detail
