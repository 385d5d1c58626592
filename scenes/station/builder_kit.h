#pragma once
// Small helpers the station's area builders lay the world out with: shapes
// placed by their centre or by the point they stand on, what each shape does
// besides being seen (a wall the player bumps into and walkers go round, a
// floor that is part of the navigation mesh), trigger zones and markers.
//
// Shapes are leaves: their size is their scale, so nothing is parented under
// a shape. Groups (unscaled) hold the parts of a prop and turn them together.

#include <string>

#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math.h"

namespace rs::station {

// What a shape does besides being seen.
enum class Body {
    None,     // only seen
    Solid,    // a collider the player bumps into
    Blocker,  // a collider, and the navigation mesh's walkers go round it
    Ground,   // a collider on the Ground layer (land the player may cross)
    Floor,    // a Ground collider whose top face is part of the navigation mesh
};

// An empty, unscaled object at a local position, turned `yaw` degrees about y.
GameObject& Group(std::string name, Transform* parent, Vec3 position = {0, 0, 0}, float yaw = 0);
// A point the game logic goes to or reads (a queue spot, a waypoint), with a tag.
GameObject& Marker(std::string name, Transform* parent, Vec3 position, float yaw = 0,
                   std::string tag = "Untagged");

GameObject& Shape(PrimitiveType type, std::string name, Transform* parent, Vec3 center, Vec3 scale,
                  Color color, Body body = Body::None);
// A box by its centre and size.
GameObject& Box(std::string name, Transform* parent, Vec3 center, Vec3 size, Color color,
                Body body = Body::None);
// A box standing on `base` (the middle of its bottom face).
GameObject& BoxOn(std::string name, Transform* parent, Vec3 base, Vec3 size, Color color,
                  Body body = Body::None);
// An upright cylinder standing on `base`.
GameObject& Cylinder(std::string name, Transform* parent, Vec3 base, float diameter, float height,
                     Color color, Body body = Body::None);
// A cylinder lying along x (a pipe, a can on its side), by its centre.
GameObject& LyingCylinder(std::string name, Transform* parent, Vec3 center, float diameter,
                          float length, Color color, float yaw = 0);
GameObject& Ball(std::string name, Transform* parent, Vec3 center, float diameter, Color color);
// A wall between two ground points, standing on `baseY`.
GameObject& Wall(std::string name, Transform* parent, Vec2 fromXZ, Vec2 toXZ, float baseY,
                 float height, float thickness, Color color, Body body = Body::Blocker);

// A wall with a band of windows: solid up to `sill`, glass up to `lintel`,
// solid again up to `height`. Its parts are named `name` + "Base", "Glass", "Top".
void WindowedWall(const std::string& name, Transform* parent, Vec2 fromXZ, Vec2 toXZ, float baseY,
                  float height, float sill, float lintel, float thickness, Color color);

// A trigger zone (a box, by its centre and size) with a tag.
GameObject& Trigger(std::string name, Transform* parent, Vec3 center, Vec3 size, std::string tag);
// An unseen solid the player and the walkers cannot pass.
GameObject& Barrier(std::string name, Transform* parent, Vec3 center, Vec3 size);

// A colour darkened to `fraction` of its brightness, for glows that should not blind.
constexpr Color Dim(Color color, float fraction) {
    return {color.r * fraction, color.g * fraction, color.b * fraction, color.a};
}

// Surface looks.
void Glow(GameObject& shape, Color emission);
void SeeThrough(GameObject& shape);
// Tagged and on the Interactable layer, so the player's look ray can use it.
void MakeInteractable(GameObject& object, std::string tag);
// An object another area built, shown or hidden; a missing one stops the build with its name.
GameObject& Named(const std::string& name);
void SetLayerInTree(GameObject& object, int layer);

// The station's colours.
namespace palette {
inline constexpr Color Asphalt = Color::FromBytes(70, 72, 76);
inline constexpr Color Road = Color::FromBytes(52, 54, 58);
inline constexpr Color Concrete = Color::FromBytes(178, 176, 168);
inline constexpr Color DarkConcrete = Color::FromBytes(128, 126, 120);
inline constexpr Color Paving = Color::FromBytes(196, 186, 166);
inline constexpr Color Grass = Color::FromBytes(92, 148, 70);
inline constexpr Color DryGrass = Color::FromBytes(128, 158, 78);
inline constexpr Color Earth = Color::FromBytes(132, 106, 78);
inline constexpr Color Paint = Color::FromBytes(236, 236, 230);
inline constexpr Color YellowPaint = Color::FromBytes(238, 196, 40);
inline constexpr Color Steel = Color::FromBytes(150, 156, 164);
inline constexpr Color DarkSteel = Color::FromBytes(64, 68, 76);
inline constexpr Color BrandRed = Color::FromBytes(206, 42, 38);
inline constexpr Color BrandWhite = Color::FromBytes(244, 244, 240);
inline constexpr Color ShopWall = Color::FromBytes(232, 222, 196);
inline constexpr Color ShopTrim = Color::FromBytes(40, 110, 170);
inline constexpr Color Wood = Color::FromBytes(150, 104, 62);
inline constexpr Color Glass = Color(0.55f, 0.78f, 0.9f, 0.35f);
inline constexpr Color StoreWall = Color::FromBytes(214, 206, 190);
inline constexpr Color StoreTrim = Color::FromBytes(46, 140, 84);
inline constexpr Color Tile = Color::FromBytes(222, 224, 226);
inline constexpr Color Leaves = Color::FromBytes(60, 122, 54);
inline constexpr Color Bark = Color::FromBytes(98, 72, 48);
inline constexpr Color LampLight = Color::FromBytes(255, 240, 200);
}  // namespace palette

}  // namespace rs::station
