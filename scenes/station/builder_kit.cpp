/*
 * Turns plain measurements into objects in the scene. The helpers for boxes, cylinders, balls and
 * walls convert their own measures into a centre and a scale and end in Shape, which creates the
 * primitive, places it and hands it to GiveBody for its collider, navigation part and layer.
 * Groups, markers, triggers and barriers get no mesh and stay unscaled, so sizes given to their
 * components are real sizes. Nothing is remembered here: the scene holds the results, and Named
 * finds them again by name, so an object must be built before it is asked for.
 */
#include "scenes/station/builder_kit.h"

#include "platform/engine.h"
#include "platform/log.h"

#include <cmath>

#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "scenes/station/layers.h"

namespace rs::station {
namespace {

// The primitive's own box, in its unscaled local space (a cylinder is 2 high).
Vec3 UnitSize(PrimitiveType type) {
    return PrimitiveHalfExtents(type) * 2.0f;
}

// Takes the unscaled size because the object's scale already holds the real one; passing the real
// size would apply it twice. Cylinders and balls get a box collider too.
void GiveBody(GameObject& object, Vec3 unitSize, Body body) {
    if (body == Body::None)
        return;
    object.AddComponent<BoxCollider>().size = unitSize;
    switch (body) {
        case Body::Blocker:
            object.AddComponent<NavObstacle>().size = unitSize;
            break;
        case Body::Floor: {
            auto& floor = object.AddComponent<NavWalkable>();
            // A sheet of no thickness, lifted half the unscaled height so that it lies on the top
            // face whatever the scale.
            floor.center = {0, unitSize.y * 0.5f, 0};
            floor.size = {unitSize.x, 0, unitSize.z};
            object.setLayer(kGroundLayer);
            break;
        }
        case Body::Ground:
            object.setLayer(kGroundLayer);
            // The land and the road lie under everything: their shadows would
            // fall on nothing, and drawing them costs the sun's map its whole size.
            if (auto* renderer = object.GetComponent<MeshRenderer>())
                renderer->castShadows = false;
            break;
        // None has returned above, and Solid needs only the collider already added.
        case Body::None:
        case Body::Solid:
            break;
    }
}

}  // namespace

GameObject& Group(std::string name, Transform* parent, Vec3 position, float yaw) {
    GameObject& group = GameObject::Create(std::move(name), parent);
    group.transform().setLocalPosition(position);
    if (yaw != 0)
        group.transform().setLocalEulerAngles({0, yaw, 0});
    return group;
}

GameObject& Marker(std::string name, Transform* parent, Vec3 position, float yaw, std::string tag) {
    GameObject& marker = Group(std::move(name), parent, position, yaw);
    marker.setTag(std::move(tag));
    return marker;
}

// The scale multiplies the primitive's own size, so it equals the real size only where that is 1.
// A colour with alpha below 1 also makes the shape transparent and stops its shadow.
GameObject& Shape(PrimitiveType type, std::string name, Transform* parent, Vec3 center, Vec3 scale,
                  Color color, Body body) {
    GameObject& shape = CreatePrimitive(type, std::move(name), parent, color);
    shape.transform().setLocalPosition(center);
    shape.transform().setLocalScale(scale);
    if (color.a < 1)
        SeeThrough(shape);
    GiveBody(shape, UnitSize(type), body);
    return shape;
}

GameObject& Box(std::string name, Transform* parent, Vec3 center, Vec3 size, Color color,
                Body body) {
    return Shape(PrimitiveType::Box, std::move(name), parent, center, size, color, body);
}

GameObject& BoxOn(std::string name, Transform* parent, Vec3 base, Vec3 size, Color color,
                  Body body) {
    return Box(std::move(name), parent, base + Vec3(0, size.y * 0.5f, 0), size, color, body);
}

GameObject& Cylinder(std::string name, Transform* parent, Vec3 base, float diameter, float height,
                     Color color, Body body) {
    // Half the height serves twice: it lifts the centre off the base, and it is the y scale of a
    // primitive 2 high. A height of 1.6 gives a centre 0.8 up and a scale of 0.8.
    return Shape(PrimitiveType::Cylinder, std::move(name), parent, base + Vec3(0, height * 0.5f, 0),
                 {diameter, height * 0.5f, diameter}, color, body);
}

GameObject& LyingCylinder(std::string name, Transform* parent, Vec3 center, float diameter,
                          float length, Color color, float yaw) {
    GameObject& shape = Shape(PrimitiveType::Cylinder, std::move(name), parent, center,
                              {diameter, length * 0.5f, diameter}, color);
    // The quarter turn about z tips the long y axis onto x.
    shape.transform().setLocalEulerAngles({0, yaw, 90});
    return shape;
}

GameObject& Ball(std::string name, Transform* parent, Vec3 center, float diameter, Color color) {
    return Shape(PrimitiveType::Sphere, std::move(name), parent, center, Vec3(diameter), color);
}

GameObject& Wall(std::string name, Transform* parent, Vec2 fromXZ, Vec2 toXZ, float baseY,
                 float height, float thickness, Color color, Body body) {
    Vec2 along = toXZ - fromXZ;
    Vec2 middle = (fromXZ + toXZ) * 0.5f;
    GameObject& wall = Box(std::move(name), parent, {middle.x, baseY + height * 0.5f, middle.y},
                           {thickness, height, glm::length(along)}, color, body);
    // The box's length lies along z, so the yaw is measured from z, with x as the first argument.
    // A wall running 13 along x gives atan2(13, 0), or 90 degrees; one running along z gives 0.
    wall.transform().setLocalEulerAngles({0, glm::degrees(std::atan2(along.x, along.y)), 0});
    return wall;
}

// Expects sill < lintel < height, as the parts' heights are differences: 1, 2.5 and 4 give parts
// 1, 1.5 and 1.5 high. The glass needs no obstacle, since the base below it is already one.
void WindowedWall(const std::string& name, Transform* parent, Vec2 fromXZ, Vec2 toXZ, float baseY,
                  float height, float sill, float lintel, float thickness, Color color) {
    Wall(name + "Base", parent, fromXZ, toXZ, baseY, sill, thickness, color);
    Wall(name + "Glass", parent, fromXZ, toXZ, baseY + sill, lintel - sill, thickness * 0.6f,
         palette::Glass, Body::Solid);
    Wall(name + "Top", parent, fromXZ, toXZ, baseY + lintel, height - lintel, thickness, color,
         Body::None);
}

GameObject& Trigger(std::string name, Transform* parent, Vec3 center, Vec3 size, std::string tag) {
    GameObject& zone = Marker(std::move(name), parent, center, 0, std::move(tag));
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return zone;
}

GameObject& Barrier(std::string name, Transform* parent, Vec3 center, Vec3 size) {
    GameObject& barrier = Group(std::move(name), parent, center);
    barrier.AddComponent<BoxCollider>().size = size;
    barrier.AddComponent<NavObstacle>().size = size;
    return barrier;
}

void Glow(GameObject& shape, Color emission) {
    // Looks only at the object itself, so a group without a renderer is left unchanged.
    if (auto* renderer = shape.GetComponent<MeshRenderer>())
        renderer->material.emission = emission;
}

void SeeThrough(GameObject& shape) {
    if (auto* renderer = shape.GetComponent<MeshRenderer>()) {
        renderer->material.transparent = true;
        renderer->castShadows = false;
    }
}

// Children keep their own tag and layer.
void MakeInteractable(GameObject& object, std::string tag) {
    object.setTag(std::move(tag));
    object.setLayer(kInteractableLayer);
}

void SetLayerInTree(GameObject& object, int layer) {
    object.setLayer(layer);
    for (Transform* child : object.transform().children())
        SetLayerInTree(child->gameObject(), layer);
}

// Compares names one by one and returns the first match, so names looked up here should be unique.
GameObject& Named(const std::string& name) {
    for (GameObject* object : Engine::Current().scenes().activeScene().allObjects()) {
        if (object->name() == name)
            return *object;
    }
    Log::Error("the station has no object named " + name);
    // The reference returned cannot stand for a missing object, so the program ends here.
    std::abort();
}

}  // namespace rs::station
