// The land the station stands on. The forecourt and the road sit on a terrace
// whose top is at y = 0; west of its edge (x = 30) the land lies 11.4 m lower,
// and the store stands there on a paved plaza. A ramp along the terrace's edge
// joins the two levels: at 15° it is gentle enough for the player and for the
// walkers of the navigation mesh.

#include <cmath>

#include "scenes/station/builder_kit.h"
#include "scenes/station/station_layout.h"
#include "scenes/station/station_parts.h"

namespace rs::station {
namespace {

constexpr float kLowerLandTop = layout::kStoreFloorY - 0.05f;
constexpr float kLandBottom = kLowerLandTop - 0.5f;
constexpr float kTerraceTop = layout::kForecourtY - 0.05f;
constexpr float kRailHeight = 1.0f;
constexpr float kRailThickness = 0.24f;

void BuildLand(Transform& root) {
    // The lower land reaches from the far west up to the terrace's foot.
    const float edge = layout::kTerraceEdgeX;
    BoxOn("LowerLand", &root, {(edge - 100) * 0.5f, kLandBottom, 80}, {edge + 100, 0.5f, 280},
          palette::Grass, Body::Ground);
    BoxOn("Terrace", &root, {edge + 100, kLandBottom, 80},
          {200, kTerraceTop - 0.03f - kLandBottom, 280}, palette::Earth, Body::Ground);
    BoxOn("TerraceGrass", &root, {edge + 100, kTerraceTop - 0.03f, 80}, {200, 0.03f, 280},
          palette::DryGrass, Body::Ground);
    // The terrace's face is a concrete retaining wall.
    BoxOn("RetainingWall", &root, {edge - 0.05f, kLowerLandTop, 80},
          {0.1f, kTerraceTop - kLowerLandTop, 280}, palette::Concrete);
    // A low wall along the terrace's edge, open where the landing meets it.
    BoxOn("EdgeWallSouth", &root, {edge + 0.3f, kTerraceTop, 11}, {0.3f, 0.9f, 142},
          palette::Concrete, Body::Solid);
    BoxOn("EdgeWallNorth", &root, {edge + 0.3f, kTerraceTop, 155}, {0.3f, 0.9f, 130},
          palette::Concrete, Body::Solid);
    // Far hills close the view.
    const struct {
        Vec3 center;
        Vec3 size;
    } hills[] = {{{330, -30, 60}, {260, 90, 340}},  {{-260, -40, 120}, {240, 80, 300}},
                 {{60, -40, 420}, {420, 90, 160}},  {{40, -45, -240}, {420, 80, 160}},
                 {{260, -35, 330}, {180, 70, 160}}, {{-180, -45, -120}, {200, 70, 200}}};
    int index = 0;
    for (const auto& hill : hills) {
        Shape(PrimitiveType::Sphere, "Hill" + std::to_string(index++), &root, hill.center,
              hill.size, palette::Leaves);
    }
}

// The ramp's deck is a slab turned to the slope; piers carry it down to the
// lower land, each as tall as the deck's underside at its low end.
void BuildRamp(Transform& root) {
    const float slope = glm::radians(layout::kRampSlopeDegrees);
    const float rise = layout::kForecourtY - layout::kStoreFloorY;
    const float run = rise / std::tan(slope);
    const float length = rise / std::sin(slope);
    const float bottomZ = layout::kRampTopZ - run;
    const float width = layout::kRampMaxX - layout::kRampMinX;
    const float centerX = (layout::kRampMinX + layout::kRampMaxX) * 0.5f;
    constexpr float kDeck = 1.2f;

    GameObject& ramp = Group("Ramp", &root,
                             {centerX, (layout::kForecourtY + layout::kStoreFloorY) * 0.5f,
                              (bottomZ + layout::kRampTopZ) * 0.5f});
    ramp.transform().setLocalRotation(LookRotation({0, std::sin(slope), std::cos(slope)}));
    Box("RampDeck", &ramp.transform(), {0, -kDeck * 0.5f, 0}, {width, kDeck, length},
        palette::Concrete, Body::Floor);
    Box("RampRail", &ramp.transform(), {-(width + kRailThickness) * 0.5f, kRailHeight * 0.5f, 0},
        {kRailThickness, kRailHeight, length}, palette::Steel, Body::Solid);
    // Yellow edge lines tell the slope from the flat.
    Box("RampLine", &ramp.transform(), {-width * 0.5f + 0.3f, 0.01f, 0}, {0.12f, 0.02f, length},
        palette::YellowPaint);

    constexpr float kPierLength = 3;
    const float underside = kDeck / std::cos(slope);
    int pier = 0;
    for (float z = bottomZ + 1; z < layout::kRampTopZ; z += kPierLength) {
        float top = layout::kStoreFloorY + (z - bottomZ) * std::tan(slope) - underside;
        if (top < kLowerLandTop + 0.2f)
            continue;
        float end = std::min(z + kPierLength, layout::kRampTopZ);
        BoxOn("RampPier" + std::to_string(pier++), &root,
              {centerX, kLowerLandTop, (z + end) * 0.5f},
              {width - 0.4f, top - kLowerLandTop, end - z}, palette::DarkConcrete, Body::Solid);
    }

    // The landing at the top joins the ramp to the forecourt's west edge.
    constexpr float kLandingEnd = layout::kRampTopZ + 8;
    const float landingEast = layout::kForecourt.minX + 0.5f;
    const float landingWidth = landingEast - layout::kRampMinX;
    BoxOn("RampLanding", &root,
          {layout::kRampMinX + landingWidth * 0.5f, kLowerLandTop,
           (layout::kRampTopZ + kLandingEnd) * 0.5f},
          {landingWidth, layout::kForecourtY - kLowerLandTop, kLandingEnd - layout::kRampTopZ},
          palette::Concrete, Body::Floor);
    BoxOn("LandingRailWest", &root,
          {layout::kRampMinX + kRailThickness * 0.5f, 0, (layout::kRampTopZ + kLandingEnd) * 0.5f},
          {kRailThickness, kRailHeight, kLandingEnd - layout::kRampTopZ}, palette::Steel,
          Body::Solid);
    BoxOn("LandingRailNorth", &root, {centerX, 0, kLandingEnd - kRailThickness * 0.5f},
          {width, kRailHeight, kRailThickness}, palette::Steel, Body::Solid);
}

// The paved plaza in front of the store, where shoppers arrive and the ramp ends.
void BuildPlaza(Transform& root) {
    constexpr float kThickness = 0.3f;
    BoxOn("StorePlaza", &root, {21, layout::kStoreFloorY - kThickness, 26}, {18, kThickness, 28},
          palette::Paving, Body::Floor);
    const Vec3 planters[] = {{15, layout::kStoreFloorY, 15},
                             {15, layout::kStoreFloorY, 24},
                             {28, layout::kStoreFloorY, 16}};
    int index = 0;
    for (const Vec3& at : planters) {
        std::string name = "Planter" + std::to_string(index++);
        BoxOn(name, &root, at, {1.4f, 0.6f, 1.4f}, palette::DarkConcrete, Body::Blocker);
        Ball(name + "Bush", &root, at + Vec3(0, 1.0f, 0), 1.3f, palette::Leaves);
    }
}

void Tree(Transform& root, int index, Vec3 base, float size) {
    std::string name = "Tree" + std::to_string(index);
    Cylinder(name + "Trunk", &root, base, 0.35f * size, 3.2f * size, palette::Bark, Body::Solid);
    Ball(name + "Crown", &root, base + Vec3(0, 4.2f * size, 0), 3.6f * size, palette::Leaves);
    Ball(name + "CrownTop", &root, base + Vec3(0.4f * size, 5.6f * size, -0.3f * size), 2.4f * size,
         Lerp(palette::Leaves, palette::DryGrass, 0.35f));
}

void BuildTrees(Transform& root) {
    const float low = kLowerLandTop;
    const float high = kTerraceTop;
    const struct {
        Vec3 base;
        float size;
    } trees[] = {
        {{-24, low, 8}, 1.1f},    {{-30, low, 40}, 1.3f},   {{-20, low, 62}, 1.0f},
        {{4, low, 64}, 1.2f},     {{-42, low, 24}, 1.0f},   {{16, low, 62}, 0.9f},
        {{-8, low, 6}, 1.1f},     {{26, low, 2}, 1.0f},     {{-18, low, 90}, 1.2f},
        {{8, low, 100}, 1.0f},    {{124, high, 40}, 1.2f},  {{128, high, 92}, 1.0f},
        {{124, high, 150}, 1.3f}, {{140, high, 120}, 1.1f}, {{60, high, 162}, 1.0f},
        {{44, high, 62}, 1.1f},   {{76, high, 62}, 0.9f},   {{94, high, 60}, 1.2f},
        {{38, high, 165}, 1.0f},  {{135, high, 10}, 1.1f},
    };
    int index = 0;
    for (const auto& tree : trees)
        Tree(root, index++, tree.base, tree.size);
}

}  // namespace

void BuildTerrain() {
    Transform& root = Group("Terrain", nullptr).transform();
    BuildLand(root);
    BuildRamp(root);
    BuildPlaza(root);
    BuildTrees(root);
}

}  // namespace rs::station
