// The forecourt's surface and the road beside it, and the way customer cars
// take: from the spawn point on the road, in at the south entrance, through
// the pump bay and past the wash bay, out at the north end and away up the
// road to the end of the route. Traffic keeps to the left: northbound cars use
// the lane nearer the station.

#include "forecourt/CarSpawnHandler_Gas.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/station_layout.h"
#include "scenes/station/station_parts.h"
#include "scenes/templates/cars.h"

namespace rs::station {
namespace {

constexpr float kNorthboundX = 108.5f;
constexpr float kRoadCenterX = 111;
constexpr float kRoadWidth = 10;
constexpr float kRoadSouth = -60, kRoadNorth = 220;
constexpr float kPaint = 0.02f;

void BuildSurface(Transform& root) {
    const layout::Area& yard = layout::kForecourt;
    BoxOn("ForecourtSlab", &root,
          {(yard.minX + yard.maxX) * 0.5f, -0.3f, (yard.minZ + yard.maxZ) * 0.5f},
          {yard.maxX - yard.minX, 0.3f, yard.maxZ - yard.minZ}, palette::Asphalt, Body::Floor);
    // The aprons carry the cars over the verge between the forecourt and the road.
    const float verge = kRoadCenterX - kRoadWidth * 0.5f - yard.maxX;
    BoxOn("EntranceApron", &root, {yard.maxX + verge * 0.5f, -0.25f, 80.5f}, {verge, 0.25f, 11},
          palette::Asphalt, Body::Ground);
    BoxOn("ExitApron", &root, {yard.maxX + verge * 0.5f, -0.25f, 141}, {verge, 0.25f, 10},
          palette::Asphalt, Body::Ground);

    // The car lane from the entrance to the car wash, and a crossing to the pump island.
    Box("LaneLineWest", &root, {81.2f, kPaint * 0.5f, 106}, {0.15f, kPaint, 36}, palette::Paint);
    Box("LaneLineEast", &root, {86, kPaint * 0.5f, 106}, {0.15f, kPaint, 36}, palette::Paint);
    for (int i = 0; i < 6; ++i) {
        Box("CrossingStripe" + std::to_string(i), &root, {81.6f + 0.8f * i, kPaint * 0.5f, 88},
            {0.45f, kPaint, 2.4f}, palette::Paint);
    }
    // Parking bays by the north-west corner.
    for (int i = 0; i <= 6; ++i) {
        Box("ParkingLine" + std::to_string(i), &root, {38 + 3.0f * i, kPaint * 0.5f, 130},
            {0.12f, kPaint, 5}, palette::Paint);
    }
    Box("PumpBayMark", &root, {83.5f, kPaint * 0.5f, 100.2f}, {4.4f, kPaint, 0.2f},
        palette::YellowPaint);
}

void BuildRoad(Transform& root) {
    const float length = kRoadNorth - kRoadSouth;
    const float middle = (kRoadSouth + kRoadNorth) * 0.5f;
    BoxOn("Road", &root, {kRoadCenterX, -0.2f, middle}, {kRoadWidth, 0.2f, length}, palette::Road,
          Body::Ground);
    for (float side : {-1.0f, 1.0f}) {
        Box(side < 0 ? "RoadEdgeWest" : "RoadEdgeEast", &root,
            {kRoadCenterX + side * (kRoadWidth * 0.5f - 0.3f), kPaint * 0.5f, middle},
            {0.15f, kPaint, length}, palette::Paint);
    }
    int dash = 0;
    for (float z = kRoadSouth + 2; z < kRoadNorth; z += 8) {
        Box("RoadDash" + std::to_string(dash++), &root, {kRoadCenterX, kPaint * 0.5f, z},
            {0.15f, kPaint, 3.5f}, palette::Paint);
    }
    // Street lamps on the verge, facing the road.
    int lamp = 0;
    for (float z = kRoadSouth + 10; z < kRoadNorth; z += 32) {
        std::string name = "StreetLamp" + std::to_string(lamp++);
        const float x = kRoadCenterX - kRoadWidth * 0.5f - 0.8f;
        Cylinder(name + "Post", &root, {x, 0, z}, 0.18f, 7, palette::DarkSteel, Body::Solid);
        Box(name + "Arm", &root, {x + 0.9f, 6.9f, z}, {1.8f, 0.12f, 0.12f}, palette::DarkSteel);
        Glow(
            Box(name + "Light", &root, {x + 1.7f, 6.8f, z}, {0.6f, 0.1f, 0.3f}, palette::LampLight),
            palette::LampLight);
    }
}

// The price sign by the entrance, the station's landmark from the road.
void BuildPriceSign(Transform& root) {
    const Vec3 base{102.5f, 0, 70};
    BoxOn("PriceSignPost", &root, base, {0.5f, 5, 0.5f}, palette::DarkSteel, Body::Solid);
    Box("PriceSignBoard", &root, base + Vec3(0, 6, 0), {0.3f, 2.2f, 2.6f}, palette::BrandWhite);
    Glow(Box("PriceSignBrand", &root, base + Vec3(0, 6.85f, 0), {0.34f, 0.55f, 2.64f},
             palette::BrandRed),
         Dim(palette::BrandRed, 0.4f));
    const Color prices[] = {palette::YellowPaint, Color::FromBytes(60, 170, 80),
                            Color::FromBytes(40, 90, 190)};
    for (int i = 0; i < 3; ++i) {
        Glow(Box("PriceSignRow" + std::to_string(i), &root, base + Vec3(0, 6.25f - 0.5f * i, 0),
                 {0.34f, 0.32f, 2.2f}, prices[i]),
             Dim(prices[i], 0.3f));
    }
}

void BuildCarRoute(Transform& root) {
    GameObject& spawner = Group("CarSpawner", &root);
    const Vec3 spawn{kNorthboundX, 0, -40};
    GameObject& pos = Marker("Pos", &spawner.transform(), spawn);

    // In order: along the road, in at the entrance, through the pump bay
    // (z 94..100) and the wash bay (z 127.5..133.5), out and up the road.
    const Vec3 waypoints[] = {
        spawn,           {kNorthboundX, 0, 62}, {106, 0, 72},           {100, 0, 79},
        {92, 0, 83},     {86, 0, 87},           {83.5f, 0, 92},         {83.5f, 0, 97},
        {83.5f, 0, 113}, {83.5f, 0, 130.5f},    {83.5f, 0, 140},        {90, 0, 143},
        {101, 0, 143},   {106.5f, 0, 146},      {kNorthboundX, 0, 155}, {kNorthboundX, 0, 190},
    };
    GameObject& route = Group("CarRoute", &root);
    int index = 0;
    for (const Vec3& point : waypoints)
        Marker("Waypoint" + std::to_string(index++), &route.transform(), point);
    BuildCarSpawner(spawner, pos.transform(), route.transform());
    // Cars and the fuel truck both end their routes here.
    Trigger("EndPos", &root, {kNorthboundX, 1, 190}, {7, 2, 4}, "EndPos");
}

}  // namespace

void BuildForecourt() {
    Transform& root = Group("Forecourt", nullptr).transform();
    BuildSurface(root);
    BuildRoad(root);
    BuildPriceSign(root);
    BuildCarRoute(root);
}

}  // namespace rs::station
