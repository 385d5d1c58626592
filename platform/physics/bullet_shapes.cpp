#include <algorithm>

#include "platform/physics/bullet_world.h"

namespace rs::detail {
namespace {
// Below this a box or sphere is a sheet or a point; Bullet needs some thickness to work with.
constexpr float kMinimumHalfExtent = 0.001f;
}  // namespace

std::unique_ptr<btBoxShape> MakeBox(const Vec3& halfExtents) {
    const Vec3 half = glm::max(glm::abs(halfExtents), Vec3(kMinimumHalfExtent));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet rounds a box's edges by its margin; a tenth of the thinnest side keeps shelves and
    // kerbs square while large boxes keep the usual margin.
    const float margin = std::clamp(std::min({half.x, half.y, half.z}) * 0.1f, 0.0005f, 0.04f);
    box->setMargin(margin);
    return box;
}

std::unique_ptr<btCollisionShape> MakeShape(const ScaledShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return MakeBox(shape.halfExtents);
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, kMinimumHalfExtent));
        case ColliderShape::Kind::Capsule: {
            const float radius = std::max(shape.radius, kMinimumHalfExtent);
            const float length = shape.halfSegment * 2.0f;
            if (shape.axis == 0)
                return std::make_unique<btCapsuleShapeX>(radius, length);
            if (shape.axis == 2)
                return std::make_unique<btCapsuleShapeZ>(radius, length);
            return std::make_unique<btCapsuleShape>(radius, length);
        }
    }
    return MakeBox(Vec3(0.5f));
}

}  // namespace rs::detail
