/*
 * Assembles the fuel truck each time its template runs. BuildTruck first creates the root with its
 * route follower, engine sound and manager, because the helpers that add shapes also register
 * wheels with the follower and hand the hose and sensors to the manager. The layer is applied once
 * the whole tree exists, and the route's waypoints are read last. Dimensions derive from a few
 * constants in the truck's own frame, so changing one moves the parts that depend on it.
 */
#include "scenes/templates/truck.h"

#include <string>
#include <vector>

#include "forecourt/GasTruckManager_Gas.h"
#include "forecourt/VehicleSensor.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/game_clips.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/route_follower.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/layers.h"

namespace rs {
namespace {

using station::Box;
using station::Group;
using station::Shape;
namespace palette = station::palette;

// The truck's frame: +z forward, the origin on the ground under its middle.
constexpr float kLength = 10;
// The front face, at z = 5; the cab, bumper and sensors are lined up with it.
constexpr float kFront = kLength * 0.5f;
constexpr float kWidth = 2.4f;
constexpr float kWheelRadius = 0.5f;
constexpr float kTankDiameter = 2.3f;
constexpr float kTankHeight = 2.1f;  // of its axis
// Ends of the tank along z, giving a length of 6.6 centred on -1.45.
constexpr float kTankRear = -4.75f, kTankFront = 1.85f;
// The valve sits on the left, where the station's hose meets the truck when
// its front has stopped in the stopping place at the tank.
constexpr Vec3 kValve{-kWidth * 0.5f - 0.05f, 1.0f, -1.6f};
// The stopping place is met just past the bumper, so the truck rolls on
// until its valve is beside the tank's filler.
constexpr float kStopSensorReach = 1.5f;

constexpr Color kCabRed = Color::FromBytes(196, 44, 36);
constexpr Color kTankSilver = Color::FromBytes(206, 210, 214);
constexpr Color kTyre = Color::FromBytes(25, 25, 25);
constexpr Color kWindow = Color::FromBytes(40, 60, 80);
constexpr Color kHose = Color::FromBytes(30, 30, 30);

// A cylinder lying along the truck (z), by its centre.
GameObject& LengthwiseCylinder(std::string name, Transform& truck, Vec3 center, float diameter,
                               float length, Color color) {
    // The cylinder mesh is two units tall along y, hence half the length as its y scale. The turn
    // about x below then lays that axis along z.
    GameObject& shape = Shape(PrimitiveType::Cylinder, std::move(name), &truck, center,
                              {diameter, length * 0.5f, diameter}, color);
    shape.transform().setLocalEulerAngles({90, 0, 0});
    return shape;
}

void AddCab(Transform& truck) {
    Box("Chassis", &truck, {0, 0.75f, -0.1f}, {2.2f, 0.3f, kLength - 0.4f}, palette::DarkSteel);
    // Runs from z = 2.7 to 5.0, so its face is flush with kFront and a gap of 0.85 remains to the
    // tank.
    Box("Cab", &truck, {0, 1.95f, 3.85f}, {kWidth, 2.1f, 2.3f}, kCabRed);
    Box("Windscreen", &truck, {0, 2.4f, kFront}, {2.1f, 0.8f, 0.04f}, kWindow);
    for (float side : {-1.0f, 1.0f}) {
        Box(side < 0 ? "CabWindowLeft" : "CabWindowRight", &truck,
            {side * kWidth * 0.5f, 2.4f, 4.3f}, {0.04f, 0.7f, 1.0f}, kWindow);
    }
    Box("Bumper", &truck, {0, 0.75f, kFront - 0.06f}, {kWidth, 0.3f, 0.12f}, palette::Steel);
    // Spans z = 5.00 to 5.02, just proud of the cab's face; set any further back, it would sink
    // into the cab.
    station::Glow(Box("Headlights", &truck, {0, 1.1f, kFront + 0.01f}, {2.0f, 0.15f, 0.02f},
                      palette::LampLight),
                  palette::LampLight);
}

void AddTank(Transform& truck) {
    const float length = kTankFront - kTankRear;
    const float middle = (kTankFront + kTankRear) * 0.5f;
    LengthwiseCylinder("Tank", truck, {0, kTankHeight, middle}, kTankDiameter, length, kTankSilver);
    // The first and last bands sit 0.4 in from the tank's ends and the second halfway: z = -4.35,
    // -1.45 and 1.45.
    for (int i = 0; i < 3; ++i) {
        LengthwiseCylinder("TankBand" + std::to_string(i), truck,
                           {0, kTankHeight, kTankRear + 0.4f + i * (length - 0.8f) * 0.5f},
                           kTankDiameter + 0.06f, 0.12f, palette::DarkSteel);
    }
    // Each stripe touches the tank at axis height, where it is widest: the inner face is at 1.15,
    // the tank's radius.
    for (float side : {-1.0f, 1.0f}) {
        Box(side < 0 ? "TankStripeLeft" : "TankStripeRight", &truck,
            {side * (kTankDiameter * 0.5f + 0.01f), kTankHeight, middle},
            {0.02f, 0.35f, length - 1.2f}, palette::BrandRed);
    }
    Box("Walkway", &truck, {0, kTankHeight + kTankDiameter * 0.5f + 0.03f, middle},
        {0.6f, 0.06f, length - 1}, palette::Steel);

    // The body and wheel are placed relative to this group, so moving kValve moves the whole
    // valve.
    GameObject& valve = Group("TankValve", &truck, kValve);
    Box("ValveBody", &valve.transform(), {0, 0, 0}, {0.2f, 0.3f, 0.3f}, palette::YellowPaint);
    // Turned about z so that the disc faces sideways, just outside the valve body.
    Shape(PrimitiveType::Cylinder, "ValveWheel", &valve.transform(), {-0.14f, 0, 0},
          {0.25f, 0.02f, 0.25f}, palette::BrandRed)
        .transform()
        .setLocalEulerAngles({0, 0, 90});
}

void AddHose(Transform& truck, GasTruckManager_Gas& manager) {
    // Racked along the right side, under the tank.
    const float x = kWidth * 0.5f - 0.1f;
    // The pipe runs from z = -3.6 to 0.4, where the handle's rear face begins. The manager is
    // given both objects.
    manager.Pipe = &LengthwiseCylinder("TruckPipe", truck, {x, 0.55f, -1.6f}, 0.14f, 4, kHose);
    manager.PipeHandle =
        &Box("PipeHandle", &truck, {x, 0.55f, 0.5f}, {0.1f, 0.2f, 0.2f}, palette::YellowPaint);
}

// Wheels are numbered from the front axle back, left before right: Wheel1 is front left and Wheel6
// rear right. With a tyre 0.4 wide centred at 1.0, the outer edge is at 1.2, level with the
// truck's side.
void AddWheels(Transform& truck, RouteFollower& ai) {
    const float x = kWidth * 0.5f - 0.2f;
    const float axles[] = {3.7f, -2.6f, -3.8f};
    int index = 0;
    for (float z : axles) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject& wheel =
                Group("Wheel" + std::to_string(++index), &truck, {side * x, kWheelRadius, z});
            // The tyre lies on its side; the spin is about the wheel object's own x axis.
            Shape(PrimitiveType::Cylinder, "Tyre", &wheel.transform(), {0, 0, 0},
                  {2 * kWheelRadius, 0.2f, 2 * kWheelRadius}, kTyre)
                .transform()
                .setLocalEulerAngles({0, 0, 90});
            // Registers the wheel object rather than the tyre, whose own axes are turned by 90
            // degrees.
            ai.AddWheel(wheel.transform(), kWheelRadius);
        }
    }
}

// The hull other cars' sensors and the bays hear.
void AddBody(Transform& truck) {
    GameObject& body = Group("Body", &truck);
    body.setTag("Car");
    auto& hull = body.AddComponent<BoxCollider>();
    hull.isTrigger = true;
    // With a height of 2.5 this covers y from 0.5 to 3.0, and the full length from -5 to 5.
    hull.center = {0, 1.75f, 0};
    hull.size = {kWidth, 2.5f, kLength};
}

// A trigger box from the front bumper `reach` metres ahead.
void AddSensor(Transform& truck, GasTruckManager_Gas& manager, VehicleSensor::Watch watch,
               float reach) {
    const bool stops = watch == VehicleSensor::Watch::Stops;
    GameObject& sensorObject = Group(stops ? "StopSensor" : "LookAhead", &truck);
    auto& box = sensorObject.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // Shifted by half the reach so the box starts at the bumper: a reach of 1.5 covers z from 5 to
    // 6.5.
    box.center = {0, 1, kFront + reach * 0.5f};
    box.size = {kWidth * 0.8f, 1.2f, reach};
    auto& sensor = sensorObject.AddComponent<VehicleSensor>();
    // Both sensors report to the same manager; the watch value tells what each one looks for.
    sensor.vehicle = &manager;
    sensor.watch = watch;
}

void FollowRoute(RouteFollower& ai, const Ref<Transform>& route) {
    // The route may have been destroyed between making the template and running it.
    if (!route) {
        Log::Warning("FuelTruck: its route is gone; the truck stands where it is made");
        return;
    }
    std::vector<Ref<Transform>> waypoints;
    for (Transform* point : route->children())
        waypoints.emplace_back(point);
    ai.SetRoute(waypoints);
}

GameObject& BuildTruck(const Ref<Transform>& route) {
    GameObject& root = GameObject::Create("GasTruck");
    Transform& truck = root.transform();
    auto& ai = root.AddComponent<RouteFollower>();
    ai.speed = kFuelTruckSpeed;
    auto& engine = root.AddComponent<AudioSource>();
    engine.setClip(GameClip("EngineIdle"));
    engine.setLoop(true);
    engine.setPlayOnAwake(true);
    auto& manager = root.AddComponent<GasTruckManager_Gas>();

    AddCab(truck);
    AddTank(truck);
    AddHose(truck, manager);
    AddWheels(truck, ai);
    AddBody(truck);
    AddSensor(truck, manager, VehicleSensor::Watch::Stops, kStopSensorReach);
    // Far enough to brake from full speed, and a metre to spare.
    const float brakingDistance = ai.speed * ai.speed / (2 * ai.brakingDeceleration);
    AddSensor(truck, manager, VehicleSensor::Watch::Obstacles, brakingDistance + 1);
    // Must follow the last added part, or that part would keep its old layer.
    station::SetLayerInTree(root, station::kCarLayer);
    FollowRoute(ai, route);
    return root;
}

}  // namespace

Template FuelTruck(Ref<Transform> route) {
    // Holds the Ref by value, so each truck looks the route up afresh when it is made.
    return [route]() -> GameObject& { return BuildTruck(route); };
}

}  // namespace rs
