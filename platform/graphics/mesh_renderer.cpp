/*
 * Puts mesh renderers on the engine's list, boxes their shapes in world space and makes
 * ready-to-draw primitive objects.
 */
#include "platform/graphics/mesh_renderer.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/graphics/graphics_world.h"

namespace rs {

MeshRenderer::MeshRenderer() {
    GraphicsWorld::Current().meshRenderers.Add(this);
}

bool MeshRenderer::isVisible() const {
    return enabled && gameObject().activeInHierarchy();
}

void MeshRenderer::WorldBounds(Vec3& center, Vec3& halfExtents) const {
    Mat4 toWorld = transform().localToWorldMatrix();
    Vec3 local = PrimitiveHalfExtents(mesh);
    // The matrix's last column is its translation, which is where the shape's centre, the local
    // origin, lands.
    center = Vec3(toWorld[3]);
    // The box around a turned box: each world axis gathers the absolute
    // contributions of the three local axes.
    halfExtents = Vec3(0);
    // A unit box turned 45 degrees about y gets 0.354 + 0.354 = 0.707 along x and z and keeps 0.5
    // along y.
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 column = Vec3(toWorld[axis]) * local[axis];
        halfExtents += Vec3(std::abs(column.x), std::abs(column.y), std::abs(column.z));
    }
}

GameObject& CreatePrimitive(PrimitiveType type, std::string name, Transform* parent, Color color) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = type;
    renderer.material.color = color;
    return object;
}

}  // namespace rs
