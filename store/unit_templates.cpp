/*
 * Turns an authored unit model and layout into factories for game objects. UnitTemplate and
 * SlotTemplate each return a closure that holds its own copies of the name, model and layout, so
 * nothing is built until the closure is called, and each call builds a fresh object. Both show the
 * shape through AddModel, as a child of an unscaled parent; SlotTemplate takes its places from
 * UnitPositions.
 */
#include "store/unit_templates.h"

#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"

namespace rs {
namespace {

// The shape of a unit centred on `parent`'s origin.
GameObject& AddModel(const UnitModel& unit, std::string name, Transform& parent) {
    GameObject& model = CreatePrimitive(unit.shape, std::move(name), &parent, unit.colour);
    // Twice the half extents is the primitive's full size, so a half extent of 0.5 divides by 1
    // and the model ends up exactly unit.size. The scale sits on the model, which leaves the
    // parent unscaled.
    model.transform().setLocalScale(unit.size / (2.0f * PrimitiveHalfExtents(unit.shape)));
    return model;
}

}  // namespace

std::vector<Vec3> UnitPositions(const UnitModel& unit, const UnitLayout& layout) {
    std::vector<Vec3> positions;
    positions.reserve(static_cast<size_t>(layout.count()));
    // Centres the columns on x = 0: three columns 0.2 apart start at -0.2, and a single column
    // stands at 0.
    const float left = -0.5f * (layout.columns - 1) * layout.spacing.x;
    const float front = 0.5f * (layout.rows - 1) * layout.spacing.z;
    for (int level = 0; level < layout.levels; ++level) {
        for (int row = 0; row < layout.rows; ++row) {
            for (int column = 0; column < layout.columns; ++column) {
                positions.push_back({left + column * layout.spacing.x,
                                     0.5f * unit.size.y + level * layout.spacing.y,
                                     front - row * layout.spacing.z});
            }
        }
    }
    return positions;
}

Template UnitTemplate(std::string name, const UnitModel& unit) {
    return [name = std::move(name), unit]() -> GameObject& {
        GameObject& root = GameObject::Create(name);
        auto& box = root.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = unit.size;
        AddModel(unit, "Model", root.transform());
        return root;
    };
}

Template SlotTemplate(std::string name, const UnitModel& unit, const UnitLayout& layout) {
    return [name = std::move(name), unit, layout]() -> GameObject& {
        GameObject& root = GameObject::Create(name + " Points");
        const std::vector<Vec3> positions = UnitPositions(unit, layout);
        for (size_t i = 0; i < positions.size(); ++i) {
            GameObject& point =
                GameObject::Create(name + " " + std::to_string(i), &root.transform());
            point.transform().setLocalPosition(positions[i]);
            AddModel(unit, "Model", point.transform());
        }
        return root;
    };
}

}  // namespace rs
