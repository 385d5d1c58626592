#include "scenes/templates/cars.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "forecourt/AnimalBody.h"
#include "forecourt/CanvosPos_Gas.h"
#include "forecourt/CarInOut_Gas.h"
#include "forecourt/CarManager_Gas.h"
#include "forecourt/CarWash_Gas.h"
#include "forecourt/VehicleSensor.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/game_clips.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/painting/change_counter.h"
#include "platform/painting/paintable_texture.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/route_follower.h"
#include "scenes/templates/template_kit.h"

namespace rs {
namespace {

using templates::Part;
using templates::SetLayer;

struct CarModel {
    const char* name;
    Color body;
    Color cabin;
    Vec3 size;  // width, body height, length
    float speed;
};

constexpr float kWheelRadius = 0.35f;
constexpr float kGetOutSeconds = 1.5f;
constexpr float kGetInSeconds = 1.5f;
// The bays are met just past the bumper, so the hull rolls in before it stands.
constexpr float kStopSensorReach = 1.5f;

const CarModel kFuelModels[kFuelCarModelCount] = {
    {"Hatchback",
     Color::FromBytes(200, 40, 40),
     Color::FromBytes(230, 230, 235),
     {1.7f, 0.7f, 3.8f},
     7},
    {"Sedan",
     Color::FromBytes(40, 80, 190),
     Color::FromBytes(210, 220, 235),
     {1.8f, 0.7f, 4.5f},
     8},
    {"Pickup",
     Color::FromBytes(60, 140, 60),
     Color::FromBytes(200, 200, 190),
     {1.9f, 0.9f, 5.0f},
     6},
};
// Their body colours are how they look once washed: bright, so the mud of the
// car wash's dirty picture stands apart from them at every texel.
const CarModel kWashModels[kWashCarModelCount] = {
    {"MuddySuv",
     Color::FromBytes(226, 229, 233),
     Color::FromBytes(70, 80, 92),
     {1.9f, 0.9f, 4.6f},
     7},
    {"DustyVan",
     Color::FromBytes(232, 190, 52),
     Color::FromBytes(205, 205, 210),
     {1.9f, 1.1f, 4.9f},
     6},
};

// Loose mud on the doors, washed off in one go by the water: each side's
// two patches carry the side's tag ("LeftDoor" on the driver's side).
constexpr Color kMud = Color::FromBytes(96, 74, 50);
constexpr float kMudHeight = 0.55f;  // above the ground, low on the doors
constexpr float kRearDoorZ = -0.6f;  // the rear doors' middle, clear of the wheels

void AddWheels(GameObject& root, const CarModel& model) {
    auto& ai = *root.GetComponent<RouteFollower>();
    const float x = model.size.x * 0.5f;
    const float z = model.size.z * 0.32f;
    const Vec3 places[4] = {
        {-x, kWheelRadius, z}, {x, kWheelRadius, z}, {-x, kWheelRadius, -z}, {x, kWheelRadius, -z}};
    for (int i = 0; i < 4; ++i) {
        GameObject& wheel = GameObject::Create("Wheel" + std::to_string(i + 1), &root.transform());
        wheel.transform().setLocalPosition(places[i]);
        // The tyre lies on its side; the spin is about the wheel object's own x axis.
        GameObject& tyre =
            Part(PrimitiveType::Cylinder, "Tyre", wheel.transform(), Color::FromBytes(25, 25, 25),
                 {0, 0, 0}, {2 * kWheelRadius, 0.12f, 2 * kWheelRadius});
        tyre.transform().setLocalEulerAngles({0, 0, 90});
        ai.AddWheel(wheel.transform(), kWheelRadius);
    }
}

void AddDriver(GameObject& root, CarManager_Gas& manager, const CarModel& model) {
    Transform& car = root.transform();
    const Vec3 seat{-model.size.x * 0.22f, model.size.y + 0.35f, 0.1f};
    GameObject& drivePos = GameObject::Create("DrivePos", &car);
    drivePos.transform().setLocalPosition(seat);

    GameObject& door = GameObject::Create("CarDoor", &car);
    door.transform().setLocalPosition({-model.size.x * 0.5f, model.size.y * 0.5f + 0.3f, 0.9f});
    Part(PrimitiveType::Box, "Panel", door.transform(), model.body, {0, 0, -0.5f},
         {0.06f, model.size.y, 1.0f});

    GameObject& driver = Part(PrimitiveType::Capsule, "Driver", car,
                              Color::FromBytes(230, 180, 140), seat, {0.45f, 0.45f, 0.45f});
    auto& capsule = driver.AddComponent<CapsuleCollider>();
    capsule.setEnabled(false);
    auto& anim = driver.AddComponent<Animator>();
    anim.SetController(DriverController());
    auto& person = driver.AddComponent<CarInOut_Gas>();
    person.CarDoor = &door;
    person.DrivePos = &drivePos.transform();
    Ref<CarInOut_Gas> self = &person;
    const char* steps[] = {"CarDoorOpen", "CarDoorClose", "Idle", "Drive"};
    for (const char* step : steps) {
        anim.AddEventHandler(step, [self, name = std::string(step)] {
            if (!self)
                return;
            if (name == "CarDoorOpen")
                self->CarDoorOpen();
            else if (name == "CarDoorClose")
                self->CarDoorClose();
            else if (name == "Idle")
                self->Idle();
            else
                self->Drive();
        });
    }
    manager.Driver = &driver;
}

void AddFuelFlap(GameObject& root, CarManager_Gas& manager, const CarModel& model) {
    Transform& car = root.transform();
    // On the driver's left, the side that faces the pump in the bay, level with the
    // pump when the car stands there, so the pipe reaches it on its leash.
    const Vec3 flapAt{-(model.size.x * 0.5f + 0.02f), model.size.y * 0.5f + 0.35f,
                      model.size.z * 0.1f};
    GameObject& flap = GameObject::Create("FuelFlap", &car);
    flap.transform().setLocalPosition(flapAt);
    flap.transform().setLocalEulerAngles({-89.98f, 0, 0});
    Part(PrimitiveType::Box, "Lid", flap.transform(), model.body, {0, 0, 0}, {0.2f, 0.2f, 0.02f});
    GameObject& marker = Part(PrimitiveType::Sphere, "CarPetrolFiller", flap.transform(),
                              Color::FromBytes(255, 210, 0), {0, 0, 0.1f}, {0.15f, 0.15f, 0.15f});
    marker.SetActive(false);
    manager.CarPetrolFiller = &marker;

    GameObject& tank = GameObject::Create("CarTanki", &car);
    tank.setTag("CarTanki");
    SetLayer(tank, "Interactable");
    tank.transform().setLocalPosition(flapAt);
    auto& aim = tank.AddComponent<BoxCollider>();
    aim.size = {0.3f, 0.4f, 0.4f};

    GameObject& nozzle =
        Part(PrimitiveType::Cylinder, "pumpAnimation", car, Color::FromBytes(30, 30, 30),
             flapAt + Vec3{0.1f, 0, 0}, {0.06f, 0.15f, 0.06f});
    nozzle.transform().setLocalEulerAngles({0, 0, 90});
    nozzle.AddComponent<Animator>().SetController(NozzleController());
    nozzle.SetActive(false);
    manager.pumpAnimation = &nozzle;
}

void AddPatienceGauge(GameObject& root, CarManager_Gas& manager, const CarModel& model) {
    GameObject& canvasObject = GameObject::Create("TimerCanvas", &root.transform());
    canvasObject.transform().setLocalPosition({0, model.size.y + 1.6f, 0});
    canvasObject.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    auto& canvasRect = canvasObject.AddComponent<RectTransform>();
    canvasRect.setSizeDelta({100, 100});
    canvasObject.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    // Read from the pump as well as from the front: edge-on it is a line.
    canvasObject.AddComponent<CanvosPos_Gas>();

    GameObject& background = GameObject::Create("TimerBG", &canvasObject.transform());
    background.AddComponent<RectTransform>().setSizeDelta({100, 100});
    background.AddComponent<Image>().color = Color::FromBytes(40, 40, 40);
    GameObject& fill = GameObject::Create("TimeFillImage", &background.transform());
    fill.AddComponent<RectTransform>().setSizeDelta({90, 90});
    auto& gauge = fill.AddComponent<Image>();
    gauge.type = ImageType::Filled;
    gauge.color = Color::FromBytes(80, 220, 80);
    manager.TimerBG = &background;
    manager.TimeFillImage = &gauge;
}

// A trigger box from the front bumper `reach` metres ahead.
void AddSensor(GameObject& root, CarManager_Gas& manager, VehicleSensor::Watch watch,
               const CarModel& model, float reach) {
    const bool stops = watch == VehicleSensor::Watch::Stops;
    GameObject& sensorObject =
        GameObject::Create(stops ? "StopSensor" : "LookAhead", &root.transform());
    SetLayer(sensorObject, "Car");
    auto& box = sensorObject.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0, model.size.y, model.size.z * 0.5f + reach * 0.5f};
    box.size = {model.size.x * 0.8f, 1.2f, reach};
    auto& sensor = sensorObject.AddComponent<VehicleSensor>();
    sensor.vehicle = &manager;
    sensor.watch = watch;
    // The road into the bay bends where players wait: the look-ahead follows it.
    if (!stops)
        sensor.roadReach = reach;
}

GameObject& MudPatch(const char* name, const char* tag, Transform& parent, Vec3 at, Vec3 size) {
    GameObject& patch = Part(PrimitiveType::Box, name, parent, kMud, at, size);
    patch.setTag(tag);
    SetLayer(patch, "Car");
    patch.AddComponent<BoxCollider>().isTrigger = true;
    return patch;
}

void AddDoorMud(GameObject& root, const CarModel& model) {
    const float side = model.size.x * 0.5f + 0.04f;
    const Vec3 patch{0.03f, 0.35f, 0.8f};
    // The front patch on the driver's side rides on the door as it swings.
    if (Transform* door = root.transform().Find("CarDoor")) {
        const float below = kMudHeight - door->localPosition().y;
        MudPatch("LeftDoorMud", "LeftDoor", *door, {-0.04f, below, -0.5f}, patch);
    }
    MudPatch("LeftRearMud", "LeftDoor", root.transform(), {-side, kMudHeight, kRearDoorZ}, patch);
    MudPatch("RightDoorMud", "RightDoor", root.transform(), {side, kMudHeight, 0.4f}, patch);
    MudPatch("RightRearMud", "RightDoor", root.transform(), {side, kMudHeight, kRearDoorZ}, patch);
}

// The body as it looks once washed: the model's colour, which the dirt hides.
TexturePtr CleanBodyPicture(const CarModel& model) {
    return Texture::Solid(std::string(model.name) + " clean body", PaintableTexture::kDefaultSize,
                          PaintableTexture::kDefaultSize, model.body);
}

// A wash customer's body: one quad per face it shows (not the bottom), each
// a picture of its own, so water on one side cleans that side only. The
// faces share one material, which CarWash_Gas gives the dirty picture; each
// face takes a copy of it to paint when it first is. About 16 texels a metre,
// so a bigger face counts for more of the wash.
GameObject& WashableBody(Transform& root, const CarModel& model, const Vec3& at) {
    constexpr float kTexelsPerMetre = 16;
    GameObject& body = GameObject::Create("Body", &root);
    body.transform().setLocalPosition(at);
    auto paint = std::make_shared<Material>();
    paint->color = model.body;
    const struct {
        const char* name;
        Vec3 outward;
        Vec3 up;
    } faces[] = {{"BodyLeft", -kRight, kUp},
                 {"BodyRight", kRight, kUp},
                 {"BodyFront", kForward, kUp},
                 {"BodyBack", -kForward, kUp},
                 {"BodyTop", kUp, kForward}};
    const Vec3 half = model.size * 0.5f;
    for (const auto& face : faces) {
        GameObject& quad = CreatePrimitive(PrimitiveType::Quad, face.name, &body.transform());
        // A quad shows its -z side: turned so that side looks outwards.
        const Quat turn = LookRotation(-face.outward, face.up);
        const Vec3 across = glm::abs(turn * kRight);
        const Vec3 upwards = glm::abs(turn * kUp);
        const Vec2 size{glm::dot(across, model.size), glm::dot(upwards, model.size)};
        quad.transform().setLocalPosition(face.outward * glm::dot(glm::abs(face.outward), half));
        quad.transform().setLocalRotation(turn);
        quad.transform().setLocalScale({size.x, size.y, 1});
        quad.GetComponent<MeshRenderer>()->sharedMaterial = paint;
        auto& picture = quad.AddComponent<PaintableTexture>();
        picture.width = std::max(4, static_cast<int>(std::lround(size.x * kTexelsPerMetre)));
        picture.height = std::max(4, static_cast<int>(std::lround(size.y * kTexelsPerMetre)));
    }
    root.gameObject().AddComponent<CarWash_Gas>().CarMaterial = paint;
    return body;
}

// A wash customer arrives dirty: CarWash_Gas puts the dirt on its body, and
// AnimalBody aims the water brush and the wash gauge at it. Its counter
// measures the body's faces together.
void MakeWashable(GameObject& root, GameObject& body, const CarModel& model) {
    AddDoorMud(root, model);
    // The driver's door is as dirty as the rest and washed with it: a face
    // of the body's model, swinging on its hinge as before.
    if (Transform* door = root.transform().Find("CarDoor")) {
        door->SetParent(&body.transform());
        if (Transform* panel = door->Find("Panel")) {
            panel->gameObject().GetComponent<MeshRenderer>()->sharedMaterial =
                root.GetComponent<CarWash_Gas>()->CarMaterial;
            auto& picture = panel->gameObject().AddComponent<PaintableTexture>();
            picture.width = 16;
            picture.height = 16;
        }
    }
    body.AddComponent<ChangeCounter>();
    auto& aim = root.AddComponent<AnimalBody>();
    aim.Body = &body;
    aim.OrignalTexture = CleanBodyPicture(model);
}

GameObject& BuildCar(const CarModel& model, bool washing) {
    GameObject& root = GameObject::Create(model.name);
    SetLayer(root, "Car");
    auto& ai = root.AddComponent<RouteFollower>();
    ai.speed = model.speed;
    auto& engine = root.AddComponent<AudioSource>();
    engine.setClip(GameClip("EngineIdle"));
    engine.setLoop(true);
    engine.setPlayOnAwake(true);

    const Vec3 bodyAt{0, kWheelRadius + model.size.y * 0.5f, 0};
    GameObject& body = washing ? WashableBody(root.transform(), model, bodyAt)
                               : Part(PrimitiveType::Box, "Body", root.transform(), model.body,
                                      bodyAt, model.size);
    body.setTag("Car");
    SetLayer(body, "Car");
    auto& hull = body.AddComponent<BoxCollider>();
    hull.isTrigger = true;
    // The washable body is an unscaled group of faces; the box body's scale sizes its collider.
    if (washing)
        hull.size = model.size;
    Part(PrimitiveType::Box, "Cabin", root.transform(), model.cabin,
         {0, kWheelRadius + model.size.y + 0.3f, -0.1f},
         {model.size.x * 0.9f, 0.6f, model.size.z * 0.5f});

    auto& manager = root.AddComponent<CarManager_Gas>();
    manager.WashingCar = washing;
    AddSensor(root, manager, VehicleSensor::Watch::Stops, model, kStopSensorReach);
    // Far enough to brake from full speed, and a metre to spare.
    const float brakingDistance = ai.speed * ai.speed / (2 * ai.brakingDeceleration);
    AddSensor(root, manager, VehicleSensor::Watch::Obstacles, model, brakingDistance + 1);
    AddWheels(root, model);
    AddDriver(root, manager, model);
    // A wash customer has no fuel flap to offer the pipe.
    if (washing)
        MakeWashable(root, body, model);
    else
        AddFuelFlap(root, manager, model);
    AddPatienceGauge(root, manager, model);
    return root;
}

Template ModelTemplate(const CarModel& model, bool washing) {
    return [&model, washing]() -> GameObject& { return BuildCar(model, washing); };
}

}  // namespace

std::shared_ptr<const AnimatorController> DriverController() {
    static const auto graph = [] {
        auto g = std::make_shared<AnimatorController>("Driver");
        for (const char* flag : {"CarOut", "Idle", "CarIn", "Drive"})
            g->AddBool(flag);
        g->AddState("Drive", 1, true);
        g->AddState("CarOut", kGetOutSeconds, false)
            .Event(0.2f, "CarDoorOpen")
            .Event(kGetOutSeconds - 0.05f, "Idle");
        g->AddState("Idle", 1, true);
        g->AddState("CarIn", kGetInSeconds, false)
            .Event(kGetInSeconds - 0.3f, "CarDoorClose")
            .Event(kGetInSeconds - 0.05f, "Drive");
        g->AddTransition("Drive", "CarOut").WhenBool("CarOut", true);
        g->AddTransition("CarOut", "Idle").WhenBool("Idle", true);
        g->AddTransition("Idle", "CarIn").WhenBool("CarIn", true);
        g->AddTransition("CarIn", "Drive").WhenBool("Drive", true);
        return g;
    }();
    return graph;
}

std::shared_ptr<const AnimatorController> NozzleController() {
    static const auto graph = [] {
        auto g = std::make_shared<AnimatorController>("Nozzle");
        g->AddBool("PumpOut");
        g->AddState("Seated", 1, true);
        g->AddState("Out", 0.5f, false);
        g->AddTransition("Seated", "Out").WhenBool("PumpOut", true);
        return g;
    }();
    return graph;
}

Template FuelCar(int model) {
    return ModelTemplate(kFuelModels[model], false);
}

Template WashCar(int model) {
    return ModelTemplate(kWashModels[model], true);
}

std::vector<Template> FuelCarModels() {
    std::vector<Template> models;
    for (int i = 0; i < kFuelCarModelCount; ++i)
        models.push_back(FuelCar(i));
    return models;
}

std::vector<Template> WashCarModels() {
    std::vector<Template> models;
    for (int i = 0; i < kWashCarModelCount; ++i)
        models.push_back(WashCar(i));
    return models;
}

CarSpawnHandler_Gas& BuildCarSpawner(GameObject& at, Transform& spawnPoint, Transform& route) {
    auto& spawner = at.AddComponent<CarSpawnHandler_Gas>();
    spawner.Cars = FuelCarModels();
    spawner.WashCars = WashCarModels();
    spawner.Pos = &spawnPoint;
    spawner.CarRoute = &route;
    return spawner;
}

}  // namespace rs
