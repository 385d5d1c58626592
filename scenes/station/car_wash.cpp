// The car wash: a hall over the car lane at the forecourt's north end. Cars
// drive through its gates; the player comes in by the side doors on the west,
// which stay shut until the wash is bought. Each door is a pivot at its hinge
// with the panel beside it, so it swings open outwards when turned about y:
// the left door to (0, 90, 0), the right one to (0, -90, 0).

#include <cmath>

#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/station_parts.h"

namespace rs::station {
namespace {

constexpr float kWest = 77, kEast = 90, kSouth = 124.5f, kNorth = 136.5f;
constexpr float kLaneX = 83.5f;
constexpr float kGateHalf = 3;
constexpr float kDoorSouth = 128.5f, kDoorNorth = 132.5f;
constexpr float kHeight = 4.2f;
constexpr float kThickness = 0.3f;
constexpr Color kWashBlue = Color::FromBytes(46, 120, 200);

void BuildHall(Transform& root) {
    const Color wall = palette::BrandWhite;
    BoxOn("WashFloor", &root, {kLaneX, 0, (kSouth + kNorth) * 0.5f},
          {kEast - kWest - 0.3f, 0.02f, kNorth - kSouth - 0.3f}, Color::FromBytes(96, 104, 116));
    Wall("WashWallEast", &root, {kEast, kSouth}, {kEast, kNorth}, 0, kHeight, kThickness, wall);
    Wall("WashWallWestSouth", &root, {kWest, kSouth}, {kWest, kDoorSouth}, 0, kHeight, kThickness,
         wall);
    Wall("WashWallWestNorth", &root, {kWest, kDoorNorth}, {kWest, kNorth}, 0, kHeight, kThickness,
         wall);
    Wall("WashDoorLintel", &root, {kWest, kDoorSouth}, {kWest, kDoorNorth}, 2.8f, kHeight - 2.8f,
         kThickness, wall, Body::None);
    // Both ends are open for the lane between short walls.
    for (float z : {kSouth, kNorth}) {
        std::string end = z == kSouth ? "South" : "North";
        Wall("WashWall" + end + "West", &root, {kWest, z}, {kLaneX - kGateHalf, z}, 0, kHeight,
             kThickness, wall);
        Wall("WashWall" + end + "East", &root, {kLaneX + kGateHalf, z}, {kEast, z}, 0, kHeight,
             kThickness, wall);
        Wall("WashGate" + end, &root, {kLaneX - kGateHalf, z}, {kLaneX + kGateHalf, z}, 3.4f,
             kHeight - 3.4f, kThickness, wall, Body::None);
    }
    // A blue band round the top of the walls.
    for (float z : {kSouth, kNorth}) {
        Box(z == kSouth ? "WashBandSouth" : "WashBandNorth", &root, {kLaneX, kHeight - 0.35f, z},
            {kEast - kWest + 0.3f, 0.5f, kThickness + 0.04f}, kWashBlue);
    }
    for (float x : {kWest, kEast}) {
        Box(x == kWest ? "WashBandWest" : "WashBandEast", &root,
            {x, kHeight - 0.35f, (kSouth + kNorth) * 0.5f},
            {kThickness + 0.04f, 0.5f, kNorth - kSouth + 0.3f}, kWashBlue);
    }
    BoxOn("WashRoof", &root, {kLaneX, kHeight, (kSouth + kNorth) * 0.5f},
          {kEast - kWest + 0.6f, 0.3f, kNorth - kSouth + 0.6f}, kWashBlue);
    Glow(Box("WashSign", &root, {kLaneX, 3.8f, kSouth - 0.2f}, {5.5f, 0.6f, 0.12f}, kWashBlue),
         Dim(kWashBlue, 0.5f));
    // The spray bar over the lane, with its nozzles.
    Box("WashSprayBar", &root, {kLaneX, 3.3f, 130.5f}, {6.5f, 0.14f, 0.14f}, palette::Steel);
    for (int i = 0; i < 6; ++i) {
        Box("WashNozzle" + std::to_string(i), &root, {kLaneX - 2.5f + i, 3.18f, 130.5f},
            {0.06f, 0.12f, 0.06f}, palette::DarkSteel);
    }
    for (int i = 0; i < 2; ++i) {
        Glow(Box("WashLight" + std::to_string(i), &root, {kLaneX, kHeight - 0.03f, 127 + 7.0f * i},
                 {3, 0.04f, 0.4f}, palette::LampLight),
             palette::LampLight);
    }
}

void Door(Transform& root, const char* name, float hingeZ, float towardZ) {
    GameObject& door = Group(name, &root, {kWest, 0, hingeZ});
    const float width = std::abs(towardZ - hingeZ) - 0.04f;
    BoxOn(std::string(name) + "Panel", &door.transform(), {0, 0, (towardZ - hingeZ) * 0.5f},
          {0.1f, 2.7f, width}, kWashBlue, Body::Blocker);
}

void BuildDoorsAndTank(Transform& root) {
    const float middle = (kDoorSouth + kDoorNorth) * 0.5f;
    Door(root, "WashDoorLeft", kDoorNorth, middle);
    Door(root, "WashDoorRight", kDoorSouth, middle);

    GameObject& tank = Group("WaterTank", &root, {kWest + 2.2f, 0, kNorth - 1.7f});
    MakeInteractable(tank, "WaterTank");
    auto& body = tank.AddComponent<BoxCollider>();
    body.center = {0, 0.85f, 0};
    body.size = {1.3f, 1.7f, 1.3f};
    auto& obstacle = tank.AddComponent<NavObstacle>();
    obstacle.center = body.center;
    obstacle.size = body.size;
    Transform& at = tank.transform();
    Cylinder("WaterTankBody", &at, {0, 0, 0}, 1.3f, 1.6f, kWashBlue);
    Cylinder("WaterTankCap", &at, {0, 1.6f, 0}, 0.5f, 0.12f, palette::Steel);
    // The water gun hangs on the tank's side facing the lane.
    GameObject& gun = Group("WaterGunTanki", &at, {0.7f, 1.0f, 0});
    Box("WaterGunBody", &gun.transform(), {0, 0, 0}, {0.08f, 0.1f, 0.4f}, palette::YellowPaint);
    Box("WaterGunGrip", &gun.transform(), {0, -0.1f, -0.12f}, {0.06f, 0.16f, 0.07f},
        palette::DarkSteel);

    Trigger("WashBay", &root, {kLaneX, 1, 130.5f}, {3.5f, 2, 6}, "GasStation2");
    // Walking in here offers the car wash for sale once the tasks are done.
    GameObject& offer =
        Trigger("UnlockTrigeer", &root, {kWest - 2.2f, 1, middle}, {3, 2, 3.6f}, "Unlock");
    Glow(BoxOn("UnlockPad", &offer.transform(), {0, -0.98f, 0}, {2.6f, 0.02f, 3.2f},
               Color::FromBytes(70, 200, 90)),
         Color::FromBytes(40, 140, 60));
    offer.SetActive(false);
}

}  // namespace

void BuildCarWash() {
    Transform& root = Group("CarWash", nullptr).transform();
    BuildHall(root);
    BuildDoorsAndTank(root);
}

}  // namespace rs::station
