#include "tools/sim/sim_player.h"

#include <algorithm>
#include <charconv>

#include "forecourt/CarManager_Gas.h"
#include "forecourt/GasStationManager_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "platform/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"

namespace rs {
namespace {

// How far from the fuel flap a person stands to fill a car.
constexpr float kArmsLength = 1.1f;
// The pipe comes back when the player is 3 m from its holder at the pump.
constexpr float kFarFromPump = 2.3f;

// The fuel car standing in the pump bay with its driver out, waiting.
CarManager_Gas* WaitingCar() {
    for (CarManager_Gas* car : FindObjectsOfType<CarManager_Gas>()) {
        if (!car->WashingCar && car->Gasstationstop && car->IsWaiting())
            return car;
    }
    return nullptr;
}

// The order on the filling panel, "6KG" -> 6.
float OrderedUnits() {
    GasStationManager_Gas* pump = GasStationManager_Gas::instance.get();
    if (!pump || !pump->GasOrder)
        return 0;
    const std::string& text = pump->GasOrder->text();
    float units = 0;
    std::from_chars(text.data(), text.data() + text.size(), units);
    return units;
}

GameObject* FindNamed(const char* name) {
    for (GameObject* object : Engine::Current().scenes().activeScene().allObjects()) {
        if (object->name() == name && object->activeInHierarchy())
            return object;
    }
    return nullptr;
}

}  // namespace

void SimPlayer::StandByTheFlap() {
    GameObject* tank = FindNamed("CarTanki");
    GameObject* holder = FindNamed("PumpParent");
    GameObject* player = GameObject::FindWithTag("Player");
    if (!tank || !holder || !player)
        return;
    // On the line from the pump to the flap: an arm's length from the flap, but never
    // so far from the pump that the pipe's leash pulls it back.
    Vec3 pump = holder->transform().position();
    Vec3 towardsFlap = tank->transform().position() - pump;
    towardsFlap.y = 0;
    float apart = glm::length(towardsFlap);
    if (apart < 1e-3f)
        return;
    Vec3 stand = pump + towardsFlap / apart * std::clamp(apart - kArmsLength, 0.0f, kFarFromPump);
    Vec3 onFloor;
    stand.y = NavMesh::SamplePosition(stand, 2.0f, onFloor) ? onFloor.y
                                                            : player->transform().position().y;
    player->transform().setPosition(stand + Vec3(0, 0.05f, 0));
    Physics::SyncTransforms();
}

void SimPlayer::Start() {
    hands_ = &gameObject().AddComponent<ScenarioRunner>();
    StartRoutine(Play());
}

bool SimPlayer::Shown(const char* name) const {
    GameObject* object = FindNamed(name);
    return object && IsShown(*object);
}

Routine SimPlayer::Do(const char* verb, std::string first, std::string second) {
    ScriptCommand command{0, verb, {std::move(first)}};
    if (!second.empty())
        command.arguments.push_back(std::move(second));
    co_await hands_->Perform(command);
    if (!hands_->failure().empty()) {
        ++stumbles_;
        Log::Warning("sim player: " + hands_->failure());
        hands_->ClearFailure();
    }
}

Routine SimPlayer::Play() {
    for (;;) {
        co_await WaitUntil([] { return WaitingCar() != nullptr; });
        co_await Serve();
        co_await Wait(1);
    }
}

Routine SimPlayer::Serve() {
    PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get();
    if (!hands)
        co_return;
    if (!hands->petrolpipepick) {
        co_await Do("goto", "PetrolPipe");
        co_await Do("look", "PetrolPipe");
        co_await Do("press", "PertolPipeBtn");
        co_await Wait(0.7);  // the pipe moves into the hand
    }
    // Stand by the car's fuel flap on the pump's side, so the pipe stays on its leash.
    StandByTheFlap();
    co_await Do("look", "CarTanki");
    co_await Do("press", "PetrolFillBtn");
    co_await Wait(1.2);  // the pump draws the order and opens its panel
    if (Shown("PetrolRewardVideoPannel")) {
        // Too little fuel in the tank for this car: send it away.
        co_await Do("press", "PetrolNoThanksBtn");
        co_return;
    }
    if (!Shown("PetrolFillerPannel"))
        co_return;
    // One unit runs per second of holding; a little more makes sure.
    co_await Do("hold", "PetrolHoldBtn", std::to_string(OrderedUnits() + 0.3f));
    // The coins fly to the HUD and the driver gets back in.
    co_await WaitUntil([] { return WaitingCar() == nullptr; });
}

}  // namespace rs
