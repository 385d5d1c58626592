#pragma once
// Draws one primitive shape at its object's transform with a material. An
// object made of several shapes (a car is boxes and cylinders) is a parent
// with one child per shape, each with its own MeshRenderer. A renderer whose
// object is inactive in the hierarchy, or that is not enabled, is not drawn.

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/graphics/material.h"
#include "platform/graphics/primitive_mesh.h"

namespace rs {

class GameObject;
class Transform;

class MeshRenderer final : public Component {
  public:
    MeshRenderer();

    PrimitiveType mesh = PrimitiveType::Box;
    Material material;
    // When set, drawn instead of `material`: surfaces that share one look
    // (the shop's inside walls) change together.
    std::shared_ptr<Material> sharedMaterial;
    bool enabled = true;
    bool castShadows = true;

    const Material& drawnMaterial() const { return sharedMaterial ? *sharedMaterial : material; }
    // Enabled and on an object that is active in the hierarchy.
    bool isVisible() const;
    // Centre and half size of a box in world space that holds the shape.
    void WorldBounds(Vec3& center, Vec3& halfExtents) const;
};

// Makes an object named `name` that shows `type` in `color`, under `parent`
// if one is given (a child keeps its local pose at the origin of the parent).
GameObject& CreatePrimitive(PrimitiveType type, std::string name, Transform* parent = nullptr,
                            Color color = Color::White());

}  // namespace rs
