// The fuel pump on its island under the canopy, with the pump bay where fuel
// cars wait, and the station's underground tank: its filler pad with the tap
// on the north side of the forecourt, where the fuel truck stops.
//
// The truck has a route of its own that never enters the pump bay (both the
// bay and the truck's stopping place are tagged "GasStation"): in at the south
// entrance, west along the south edge, north past the shop, east along the
// north band to the tank, then out past the car wash to the road.

#include "platform/physics/collider.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/layers.h"
#include "scenes/station/station_layout.h"
#include "scenes/station/station_parts.h"

namespace rs::station {
namespace {

constexpr float kIslandHeight = 0.18f;
constexpr Color kNozzleGreen = Color::FromBytes(40, 150, 70);

void BuildCanopy(Transform& root) {
    const Vec3 island{79, 0, 96};
    BoxOn("PumpIsland", &root, island, {3, kIslandHeight, 10}, palette::Concrete, Body::Blocker);
    constexpr float kRoofBottom = 5.1f, kRoofDepth = 0.45f;
    for (int i = 0; i < 2; ++i) {
        BoxOn("CanopyPillar" + std::to_string(i), &root,
              {79, kIslandHeight, i == 0 ? 92.2f : 99.8f},
              {0.5f, kRoofBottom - kIslandHeight, 0.5f}, palette::Steel, Body::Blocker);
    }
    // A white roof edged with the brand's red, lit from below.
    const Vec3 roof{81.5f, kRoofBottom + kRoofDepth * 0.5f, 96};
    const Vec2 span{17, 15};
    Box("CanopyRoof", &root, roof, {span.x, kRoofDepth, span.y}, palette::BrandWhite);
    // Its underside is lit by its own lamps.
    Glow(Box("CanopyCeiling", &root, {roof.x, kRoofBottom - 0.005f, roof.z},
             {span.x - 0.1f, 0.01f, span.y - 0.1f}, palette::BrandWhite),
         Color(0.3f, 0.3f, 0.3f));
    constexpr float kBand = 0.12f;
    const Vec3 bandSize{span.x + 2 * kBand, kRoofDepth + 0.1f, kBand};
    for (float side : {-1.0f, 1.0f}) {
        const char* ns = side < 0 ? "CanopyBandSouth" : "CanopyBandNorth";
        const char* we = side < 0 ? "CanopyBandWest" : "CanopyBandEast";
        Glow(Box(ns, &root, roof + Vec3(0, 0, side * (span.y + kBand) * 0.5f), bandSize,
                 palette::BrandRed),
             Dim(palette::BrandRed, 0.25f));
        Glow(Box(we, &root, roof + Vec3(side * (span.x + kBand) * 0.5f, 0, 0),
                 {kBand, bandSize.y, span.y}, palette::BrandRed),
             Dim(palette::BrandRed, 0.25f));
    }
    for (int i = 0; i < 4; ++i) {
        const Vec3 at{i % 2 == 0 ? 76.5f : 85.0f, kRoofBottom - 0.02f, i < 2 ? 92.0f : 100.0f};
        Glow(Box("CanopyLight" + std::to_string(i), &root, at, {1.2f, 0.04f, 0.4f},
                 palette::LampLight),
             palette::LampLight);
    }
}

// The nozzle the player takes to the car, resting in its holster.
void BuildNozzle(Transform& holder) {
    Marker("PumpPos", &holder, {0, 0, 0});
    GameObject& pipe = Group("PetrolPipe", &holder);
    MakeInteractable(pipe, "PetrolPipe");
    auto& reach = pipe.AddComponent<BoxCollider>();
    reach.center = {0, 0.02f, 0.06f};
    reach.size = {0.16f, 0.34f, 0.34f};
    Transform& nozzle = pipe.transform();
    Box("NozzleGrip", &nozzle, {0, -0.06f, 0}, {0.06f, 0.2f, 0.07f}, palette::DarkSteel);
    Box("NozzleHead", &nozzle, {0, 0.08f, 0.05f}, {0.1f, 0.1f, 0.24f}, kNozzleGreen);
    Shape(PrimitiveType::Cylinder, "NozzleSpout", &nozzle, {0, 0.06f, 0.24f}, {0.03f, 0.09f, 0.03f},
          palette::Steel)
        .transform()
        .setLocalEulerAngles({90, 0, 0});
}

void BuildFuelPump(Transform& root) {
    GameObject& pump = Group("FuelPump", &root, layout::kPumpPosition);
    Transform& at = pump.transform();
    BoxOn("PumpBody", &at, {0, 0, 0}, {0.8f, 1.9f, 1.1f}, palette::BrandWhite, Body::Blocker);
    BoxOn("PumpHead", &at, {0, 1.9f, 0}, {0.86f, 0.34f, 1.16f}, palette::BrandRed);
    Box("PumpStripe", &at, {0, 0.35f, 0}, {0.82f, 0.12f, 1.12f}, palette::BrandRed);
    Glow(Box("PumpScreen", &at, {0.41f, 1.5f, -0.15f}, {0.02f, 0.28f, 0.5f}, palette::DarkSteel),
         Color::FromBytes(40, 120, 60));
    Box("PumpHolster", &at, {0.43f, 1.15f, 0.3f}, {0.06f, 0.3f, 0.2f}, palette::DarkSteel);
    Cylinder("PumpHose", &at, {0.47f, 0.45f, 0.3f}, 0.05f, 0.62f, palette::DarkSteel);
    // The pipe's holder at the pump; the pipe comes back to its rest point.
    GameObject& holder = Group("PumpParent", &at, {0.5f, 1.18f, 0.3f});
    BuildNozzle(holder.transform());

    Trigger("PumpBay", &root, {83.5f, 1, 97}, {3.5f, 2, 6}, "GasStation");
}

void BuildTank(Transform& root) {
    const Vec3 filler{60, 0, 125};
    GameObject& tank = Group("PetrolTank", &root, filler);
    Transform& at = tank.transform();
    BoxOn("TankPad", &at, {0, 0, 0}, {4, 0.04f, 2}, palette::DarkConcrete);
    for (int i = 0; i < 2; ++i) {
        Cylinder("TankCover" + std::to_string(i), &at, {-1.0f + 1.0f * i, 0.04f, 0}, 0.8f, 0.02f,
                 palette::DarkSteel);
    }
    for (int i = 0; i < 4; ++i) {
        Cylinder("TankBollard" + std::to_string(i), &at,
                 {i % 2 == 0 ? -1.85f : 1.85f, 0, i < 2 ? -0.85f : 0.85f}, 0.16f, 0.9f,
                 palette::YellowPaint, Body::Blocker);
    }
    // Vent pipes and a warning sign stand behind the pad.
    for (int i = 0; i < 2; ++i) {
        std::string vent = "TankVent" + std::to_string(i);
        Cylinder(vent, &at, {-1.6f + 0.6f * i, 0, 1.6f}, 0.1f, 4, palette::Steel, Body::Blocker);
        Cylinder(vent + "Cap", &at, {-1.6f + 0.6f * i, 4, 1.6f}, 0.18f, 0.12f, palette::DarkSteel);
    }
    Cylinder("TankSignPost", &at, {2.4f, 0, 1.5f}, 0.08f, 1.6f, palette::DarkSteel, Body::Blocker);
    Box("TankSign", &at, {2.4f, 1.75f, 1.5f}, {0.9f, 0.6f, 0.05f}, palette::YellowPaint);
    Box("TankSignStripe", &at, {2.4f, 1.75f, 1.47f}, {0.8f, 0.12f, 0.02f}, palette::DarkSteel);
    const Vec3 standpipe{1.2f, 0.04f, -0.3f};
    Cylinder("TankStandpipe", &at, standpipe, 0.2f, 0.85f, palette::YellowPaint, Body::Blocker);

    // The tap turns about its own up axis when the player opens it.
    const Vec3 valve = standpipe + Vec3(0, 0.9f, 0);
    GameObject& tap = Group("Tap", &at, valve);
    MakeInteractable(tap, "Tap");
    Cylinder("TapWheel", &tap.transform(), {0, -0.025f, 0}, 0.42f, 0.05f, palette::BrandRed);
    Box("TapSpokeA", &tap.transform(), {0, 0.01f, 0}, {0.4f, 0.03f, 0.05f}, palette::DarkSteel);
    Box("TapSpokeB", &tap.transform(), {0, 0.01f, 0}, {0.05f, 0.03f, 0.4f}, palette::DarkSteel);
    // Where the player's look ray finds the tap, shown only while a truck waits.
    GameObject& reach = Trigger("TapCollider", &at, valve, {0.7f, 0.5f, 0.7f}, "Tap");
    reach.setLayer(kInteractableLayer);
    reach.SetActive(false);
    // The hose from the tank to the truck, shown while fuel is delivered.
    GameObject& hose = LyingCylinder("Pipe", &at, {standpipe.x, 0.25f, -2.35f}, 0.12f, 3.9f,
                                     palette::DarkSteel, 90);
    hose.SetActive(false);
}

void BuildTruckRoute(Transform& root) {
    // The truck's front stops in here, with its tank valve beside the filler.
    Trigger("TruckStop", &root, {67.5f, 1, 119.5f}, {3, 2, 3}, "GasStation");
    const Vec3 spawn{108.5f, 0, -60};
    Marker("TruckSpawnPos", &root, spawn);
    const Vec3 waypoints[] = {
        spawn,           {108.5f, 0, 62},    {106, 0, 72},     {100, 0, 78.5f},  {90, 0, 80},
        {48, 0, 80},     {40, 0, 82},        {37.5f, 0, 88},   {37.5f, 0, 112},  {40, 0, 118},
        {46, 0, 119.5f}, {67.5f, 0, 119.5f}, {92, 0, 119.5f},  {96, 0, 124},     {96, 0, 138},
        {99, 0, 142.5f}, {104, 0, 144},      {108.5f, 0, 152}, {108.5f, 0, 190},
    };
    GameObject& route = Group("TruckRoute", &root);
    int index = 0;
    for (const Vec3& point : waypoints)
        Marker("TruckWaypoint" + std::to_string(index++), &route.transform(), point);
}

}  // namespace

void BuildPump() {
    Transform& root = Group("Pump", nullptr).transform();
    BuildCanopy(root);
    BuildFuelPump(root);
    BuildTank(root);
    BuildTruckRoute(root);
}

}  // namespace rs::station
