// The car wash: a hall over the car lane at the forecourt's north end. Cars
// drive through its gates; the player comes in by the side doors on the west,
// which stay shut until the wash is bought. Each door is a pivot at its hinge
// with the panel beside it, so it swings open outwards when turned about y:
// the left door to (0, 90, 0), the right one to (0, -90, 0).
//
// The behaviours come later (WireCarWash), once the HUD and the player's
// hands they reach into exist.

#include "scenes/station/car_wash.h"

#include <cmath>
#include <cstdint>

#include "forecourt/CarWashhandler_Gas.h"
#include "forecourt/DoorOpen_Gas.h"
#include "forecourt/WashPipeHandler_Gas.h"
#include "forecourt/WaterJet.h"
#include "forecourt/WaterModeUnlockHandler_Gas.h"
#include "platform/navigation/nav_surface.h"
#include "platform/painting/paint_sphere.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/car_wash_hud.h"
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
constexpr Vec3 kLeftDoorOpen{0, 90, 0};
constexpr Vec3 kRightDoorOpen{0, -90, 0};

// The water gun's spray: where on the gun the stream comes out, where it
// meets the view's centre line, how far the water carries and how wide it wets.
constexpr Vec3 kGunTip{0, 0.02f, 0.22f};
constexpr float kSprayReach = 6;
constexpr float kSprayRadius = 0.6f;
constexpr Color kWater = Color(0.62f, 0.82f, 1.0f, 0.45f);
constexpr Color kSplash = Color(0.9f, 0.95f, 1.0f, 0.35f);
// The water catches the light a little, so the jet reads against a dark car.
constexpr Color kWaterGlow = Color(0.2f, 0.3f, 0.4f);
constexpr int kWaterDrops = 10;
constexpr Color kBoundary = Color(0.35f, 0.65f, 1.0f, 0.16f);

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

// The mud every wash car arrives in: a brown coat with darker clods and
// lighter dust, the same on every car. Far from every clean body colour.
TexturePtr DirtyBodyPicture() {
    constexpr int kSize = 64;
    auto picture = Texture::Solid("FullDirty", kSize, kSize, Color::FromBytes(112, 88, 62));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            uint32_t h =
                static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            const int shade = static_cast<int>(h % 7);
            if (shade == 0)
                picture->SetPixel(x, y, Color::FromBytes(78, 60, 42));
            else if (shade == 1)
                picture->SetPixel(x, y, Color::FromBytes(146, 124, 94));
        }
    }
    return picture;
}

void WireDoors(WaterModeUnlockHandler_Gas& purchase) {
    const struct {
        const char* name;
        Vec3 open;
    } doors[] = {{"WashDoorLeft", kLeftDoorOpen}, {"WashDoorRight", kRightDoorOpen}};
    for (const auto& door : doors) {
        GameObject& object = Named(door.name);
        object.AddComponent<DoorOpen_Gas>().Rot = door.open;
        purchase.doors.push_back(&object);
    }
}

// See-through walls across the hall's openings, shown while the gun is in hand.
void BuildBoundary(GameObject& boundary) {
    Transform& at = boundary.transform();
    const float middle = (kDoorSouth + kDoorNorth) * 0.5f;
    Box("WashBoundaryDoor", &at, {kWest, 1.4f, middle}, {0.1f, 2.8f, kDoorNorth - kDoorSouth},
        kBoundary, Body::Solid);
    for (float z : {kSouth, kNorth}) {
        Box(z == kSouth ? "WashBoundarySouth" : "WashBoundaryNorth", &at, {kLaneX, 1.7f, z},
            {2 * kGateHalf, 3.4f, 0.1f}, kBoundary, Body::Solid);
    }
}

// The spray's line is the crosshair's: the muzzle the rays and the brush go
// out from is the eye (inside the player's own body, which rays starting
// there do not hit), so the water lands where the player looks, even up
// close. The stream drawn from the gun's tip meets that line where the water
// lands. The gun hangs under the player's camera, turned as it is, so
// positions in the eye's frame add up.
void BuildSpray(CarWashhandler_Gas& wash, WashPipeHandler_Gas& pipe) {
    GameObject& gun = Named("waterGun");
    const Vec3 gunAt = gun.transform().localPosition();
    GameObject& muzzle = Group("RayCastPos", &gun.transform(), -gunAt);

    GameObject& spray = Group("WaterParicel", &muzzle.transform());
    auto& brush = spray.AddComponent<PaintSphere>();
    brush.radius = kSprayRadius;
    brush.reach = kSprayReach;
    auto& jet = spray.AddComponent<WaterJet>();
    jet.Nozzle = gunAt + kGunTip;
    jet.Reach = kSprayReach;
    GameObject& stream = Shape(PrimitiveType::Cylinder, "WaterStream", &spray.transform(),
                               jet.Nozzle, {0.06f, 0.01f, 0.06f}, kWater);
    Glow(stream, kWaterGlow);
    jet.Stream = &stream.transform();
    for (int i = 0; i < kWaterDrops; ++i) {
        GameObject& drop =
            Ball("WaterDrop" + std::to_string(i), &spray.transform(), jet.Nozzle, 0.06f, kWater);
        Glow(drop, kWaterGlow);
        jet.Drops.push_back(&drop.transform());
    }
    GameObject& splash = Ball("WaterSplash", &spray.transform(), jet.Nozzle, 0.4f, kSplash);
    Glow(splash, kWaterGlow);
    jet.Splash = &splash;
    spray.SetActive(false);
    wash.RayCastPos = &muzzle.transform();
    wash.WaterParicel = &spray;
    pipe.WaterParticel = &spray;
}

}  // namespace

void BuildCarWash() {
    Transform& root = Group("CarWash", nullptr).transform();
    BuildHall(root);
    BuildDoorsAndTank(root);
}

void WireCarWash(const StationParts& parts) {
    Transform& root = Named("CarWash").transform();
    Transform& hud = parts.hud.hud->transform();
    const CarWashHud screens = BuildCarWashHud(hud, Named("WashCanvas").transform(), kCarWashPrice);

    auto& purchase =
        Group("WaterModeUnlockHandler", &root).AddComponent<WaterModeUnlockHandler_Gas>();
    purchase.UnlockTrigeerSpot = &Named("UnlockTrigeer");
    purchase.UnLockPanne = screens.unlockPanel;
    purchase.CongrautalotioNpANNEL = screens.congratulations;
    purchase.UnlockPrice = kCarWashPrice;
    WireDoors(purchase);

    auto& wash = Group("CarWashHandler", &root).AddComponent<CarWashhandler_Gas>();
    auto& pipe = Group("WashPipeHandler", &root).AddComponent<WashPipeHandler_Gas>();
    wash.FillImg = screens.gauge;
    pipe.FillImg = screens.gauge;
    wash.FullDirty = DirtyBodyPicture();
    wash.WaterButton = screens.waterButton;
    wash.On = screens.waterOn;
    wash.Off = screens.waterOff;
    // The loose mud on the wash cars' doors is on the cars' layer; walls stop the water.
    wash.layer = LayerMask::GetMask({"Default", "Car"});
    BuildSpray(wash, pipe);
    BuildBoundary(Named("CarWashBoundry"));
}

}  // namespace rs::station
