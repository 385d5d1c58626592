#pragma once
// Where things are at the station, in metres (y up, +z north, +x east). A few
// numbers are fixed by the game logic (the litter areas, the store's default
// shelf); the rest is the layout of this scene, kept here so the areas that
// must line up (the minimap and its frame, the player's start and the tests
// that walk from it) read the same values.
//
// The site: a terrace at y = 0 carries the road (running north along x = 111)
// and the forecourt (x 35..100, z 75..146) with the pump, the shop, the
// vending row and the car wash. West of the terrace's edge (x = 30) the land
// lies 11.4 m lower; the store stands there, reached by a ramp along the edge.

#include <array>

#include "platform/graphics/camera.h"
#include "platform/math.h"

namespace rs::station::layout {

// A rectangle on the ground, x and z from min to max.
struct Area {
    float minX, maxX, minZ, maxZ;

    Vec3 center(float y) const { return {(minX + maxX) * 0.5f, y, (minZ + maxZ) * 0.5f}; }
};

// Litter is laid at this height, 0.5 m above the forecourt's surface (y = 0);
// a piece's model hangs from its origin down to the ground.
inline constexpr float kLitterHeight = 0.5f;
// The five areas litter is laid in; spot 3 starts at z 112 when litter is
// restored at start and at 111 for a new piece.
inline constexpr std::array<Area, 5> kLitterSpots{{
    {81, 96, 80, 122.5f},
    {51, 54.5f, 92, 105},
    {61, 64.5f, 92, 105},
    {40, 80, 111, 123},
    {40, 80, 80, 85},
}};

inline constexpr float kForecourtY = 0;
inline constexpr Area kForecourt{35, 100, 75, 146};
inline constexpr float kTerraceEdgeX = 30;

// The store's floor and the place of its first shelf, which the store's
// furniture is laid out from.
inline constexpr float kStoreFloorY = -11.4f;
inline constexpr Area kStore{-12, 12, 18, 48};
inline constexpr Vec3 kStoreShelfPlace{-1.02f, -11.4f, 33};
inline constexpr float kStoreShelfYaw = 90;
// The ramp between the forecourt and the store's plaza: 7 m wide along the
// terrace's edge, rising 11.4 m over its length at 15°.
inline constexpr float kRampSlopeDegrees = 15;
inline constexpr float kRampMinX = 23, kRampMaxX = 30;
inline constexpr float kRampTopZ = 82;

// The player starts on the forecourt by the shop, looking at the pump.
inline constexpr Vec3 kPlayerStart{57, 0.02f, 90};
inline constexpr float kPlayerStartYaw = 77;
inline constexpr Vec3 kPumpPosition{79, 0.18f, 95};

// The minimap: a square view of the forecourt in the top right corner, 20 %
// of the screen's height (its width assumes a 16:9 screen).
inline constexpr ViewportRect kMinimapRect{0.878f, 0.78f, 0.1125f, 0.2f};
inline constexpr Vec3 kMinimapCentre{67.5f, 0, 110};
inline constexpr float kMinimapHalfHeight = 40;

}  // namespace rs::station::layout
