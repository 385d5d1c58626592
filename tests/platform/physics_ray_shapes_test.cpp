// The exact ray tests of boxes, spheres and capsules against Bullet's own convex cast of the same
// shapes: the same hits, at the same place, with the same normals, as far as Bullet's iterative
// cast is exact (it stops up to a few centimetres off the surface where a ray meets it at a
// grazing angle or by an edge).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/physics/bullet_ray.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/ray_shapes.h"

namespace rs {
namespace {

using detail::FromBullet;
using detail::ToBullet;

// How far off the surface Bullet's iterative cast may stop, or take a ray passing by for a hit.
constexpr float kCastTolerance = 0.04f;

struct Answer {
    bool hit = false;
    float distance = 0;
    Vec3 normal{0};
    int childIndex = -1;
};

struct Recorder : btCollisionWorld::ClosestRayResultCallback {
    Recorder(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorld) override {
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, inWorld);
    }
    int childIndex = -1;
};

Answer Ask(const btCollisionObject& object, const Vec3& from, const Vec3& to, bool exact) {
    Recorder recorder(ToBullet(from), ToBullet(to));
    if (exact) {
        detail::RayTestObject(ToBullet(from), ToBullet(to), object, recorder);
    } else {
        btTransform start = btTransform::getIdentity();
        btTransform end = btTransform::getIdentity();
        start.setOrigin(ToBullet(from));
        end.setOrigin(ToBullet(to));
        btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(&object),
                                        const_cast<btCollisionShape*>(object.getCollisionShape()),
                                        object.getWorldTransform(), recorder);
    }
    if (!recorder.hasHit())
        return {};
    return {true, recorder.m_closestHitFraction * glm::distance(from, to),
            glm::normalize(FromBullet(recorder.m_hitNormalWorld)), recorder.childIndex};
}

ScaledShape Box(const Vec3& half) {
    ScaledShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = half;
    return shape;
}

ScaledShape Sphere(float radius) {
    ScaledShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = radius;
    return shape;
}

ScaledShape Capsule(float radius, float halfSegment, int axis) {
    ScaledShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = radius;
    shape.halfSegment = halfSegment;
    shape.axis = axis;
    return shape;
}

// The shape grown (or shrunk, for a negative amount) on every side.
ScaledShape Grown(ScaledShape shape, float amount) {
    shape.halfExtents += Vec3(amount);
    shape.radius += amount;
    return shape;
}

struct Case {
    std::string name;
    std::vector<ScaledShape> parts;  // one: a shape of its own; more: a body's compound
    Vec3 position;
    Vec3 eulerDegrees;
};

// An object as the world builds it: the game's shapes, on their own or as a body's compound.
struct Built {
    explicit Built(const Case& c, float grow = 0) {
        const btTransform pose(ToBullet(QuatFromEuler(c.eulerDegrees)), ToBullet(c.position));
        if (c.parts.size() == 1) {
            shapes.push_back(detail::MakeShape(Grown(c.parts[0], grow)));
            object.setCollisionShape(shapes[0].get());
        } else {
            compound = std::make_unique<btCompoundShape>();
            for (size_t i = 0; i < c.parts.size(); ++i) {
                shapes.push_back(detail::MakeShape(Grown(c.parts[i], grow)));
                const btTransform place(btQuaternion(btVector3(0, 0, 1), 0.3f * float(i)),
                                        btVector3(0.6f * float(i), 0, 0));
                compound->addChildShape(place, shapes.back().get());
            }
            object.setCollisionShape(compound.get());
        }
        object.setWorldTransform(pose);
    }
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionObject object;
};

// Where a hit lies within the tolerance of one of a box's edges, its normal is either face's.
bool NearAnEdge(const Case& c, const Vec3& point) {
    if (c.parts.size() != 1)
        return true;  // where a body's parts meet, too
    if (c.parts[0].kind != ColliderShape::Kind::Box)
        return false;
    const Vec3 local = glm::conjugate(QuatFromEuler(c.eulerDegrees)) * (point - c.position);
    int onFaces = 0;
    for (int i = 0; i < 3; ++i)
        onFaces += std::abs(local[i]) > c.parts[0].halfExtents[i] - 2 * kCastTolerance;
    return onFaces > 1;
}

TEST(PhysicsRayShapes, exact_ray_tests_give_bullets_answer_for_every_shape) {
    const std::vector<Case> cases = {
        {"a cube", {Box({0.5f, 0.5f, 0.5f})}, {0, 0, 0}, {0, 0, 0}},
        {"a turned long box", {Box({2.0f, 0.3f, 0.7f})}, {1, -0.5f, 2}, {20, 35, -10}},
        {"a shelf board", {Box({0.6f, 0.01f, 0.2f})}, {0, 1, 0}, {0, 90, 0}},
        {"a sphere", {Sphere(0.4f)}, {0.3f, 0.2f, -0.1f}, {0, 0, 0}},
        {"a standing capsule", {Capsule(0.3f, 0.6f, 1)}, {0, 0, 0}, {0, 0, 0}},
        {"a capsule along x, turned", {Capsule(0.2f, 0.8f, 0)}, {0, 0.5f, 0}, {0, 30, 15}},
        {"a capsule along z", {Capsule(0.5f, 0.25f, 2)}, {-0.4f, 0, 0}, {10, 0, 0}},
        {"a body of a box and a sphere",
         {Box({0.4f, 0.2f, 0.3f}), Sphere(0.3f)},
         {0, 0, 0},
         {0, 45, 0}},
    };
    std::mt19937 random(1);
    std::uniform_real_distribution<float> unit(-1, 1);
    auto around = [&](float size) { return Vec3(unit(random), unit(random), unit(random)) * size; };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built shape(c);
        const Built larger(c, kCastTolerance);
        const Built smaller(c, -kCastTolerance);
        int hits = 0;
        for (int i = 0; i < 400; ++i) {
            // From afar towards the shape, some from inside it; some stop short of it.
            const Vec3 from = c.position + (i % 10 == 0 ? around(0.2f) : around(3.0f));
            const Vec3 towards = c.position + around(1.0f);
            const float reach = (i % 7 == 0 ? 0.5f : 1.5f) * glm::distance(from, towards);
            const Vec3 to = from + glm::normalize(towards - from) * reach;
            const Answer bullet = Ask(shape.object, from, to, false);
            const Answer exact = Ask(shape.object, from, to, true);
            SCOPED_TRACE("ray " + std::to_string(i));
            if (bullet.hit != exact.hit) {
                // Only a ray that grazes the surface, or starts on it, may be judged otherwise.
                const bool grazes = bullet.hit ? Ask(larger.object, from, to, true).hit
                                               : !Ask(smaller.object, from, to, true).hit;
                const bool startsOnIt = !Ask(larger.object, from, to, true).hit;
                EXPECT_TRUE(grazes || startsOnIt);
                continue;
            }
            if (!exact.hit)
                continue;
            ++hits;
            EXPECT_NEAR(exact.distance, bullet.distance, kCastTolerance);
            EXPECT_EQ(exact.childIndex, bullet.childIndex);
            const Vec3 point = from + glm::normalize(to - from) * exact.distance;
            if (!NearAnEdge(c, point)) {
                EXPECT_GT(glm::dot(exact.normal, bullet.normal), 0.95f);
            }
        }
        EXPECT_GT(hits, 40);  // the table tells something about hits, not only misses
    }
}

TEST(PhysicsRayShapes, a_ray_from_inside_or_stopping_short_enters_nothing) {
    struct Ray {
        const char* name;
        Vec3 from;
        Vec3 to;
        bool enters;
    };
    const Ray rays[] = {
        {"from outside through", {0, 0, -2}, {0, 0, 2}, true},
        {"from the centre out", {0, 0, 0}, {0, 0, 2}, false},
        {"from inside near a face", {0, 0, 0.45f}, {0, 0, -2}, false},
        {"stopping short of the surface", {0, 0, -2}, {0, 0, -0.6f}, false},
        {"pointing away", {0, 0, -2}, {0, 0, -4}, false},
    };
    for (const Ray& ray : rays) {
        SCOPED_TRACE(ray.name);
        EXPECT_EQ(RayEntersBox(ray.from, ray.to, Vec3(0.5f)).has_value(), ray.enters);
        EXPECT_EQ(RayEntersSphere(ray.from, ray.to, 0.5f).has_value(), ray.enters);
        EXPECT_EQ(RayEntersCapsule(ray.from, ray.to, 0.5f, 0.3f, 0).has_value(), ray.enters);
    }
}

TEST(PhysicsRayShapes, an_entry_lies_on_the_surface_with_its_outward_normal) {
    struct Entry {
        const char* name;
        std::optional<RayEntry> entry;
        float distance;  // along a ray 6 long
        Vec3 normal;
    };
    const Vec3 slant = glm::normalize(Vec3(1, 1, 0));
    const Entry entries[] = {
        {"a box's face", RayEntersBox({0, 3, 0.2f}, {0, -3, 0.2f}, {1, 0.5f, 1}), 2.5f, {0, 1, 0}},
        {"a box's side, slanting",
         RayEntersBox({-3, 0.1f, 0}, {3, -0.1f, 0}, {1, 0.5f, 1}),
         2,
         {-1, 0, 0}},
        {"a sphere, off centre",
         RayEntersSphere({-3, 0.3f, 0.4f}, {3, 0.3f, 0.4f}, 1),
         3 - std::sqrt(0.75f),
         {-std::sqrt(0.75f), 0.3f, 0.4f}},
        {"a capsule's cap",
         RayEntersCapsule({0, 3, 0}, {0, -3, 0}, 0.5f, 0.3f, 1),
         3 - 0.8f,
         {0, 1, 0}},
        {"a capsule's side",
         RayEntersCapsule({-3, 0.2f, 0}, {3, 0.2f, 0}, 0.5f, 0.3f, 1),
         2.5f,
         {-1, 0, 0}},
        {"a capsule's cap from aslant",
         RayEntersCapsule(Vec3(0.3f, 0, 0) + slant * 3.0f, Vec3(0.3f, 0, 0) - slant * 3.0f, 0.5f,
                          0.3f, 0),
         2.5f, slant},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(e.entry.has_value());
        EXPECT_NEAR(e.entry->fraction * 6, e.distance, 1e-4f);
        EXPECT_NEAR(glm::distance(e.entry->normal, e.normal), 0, 1e-4f);
    }
}

}  // namespace
}  // namespace rs
