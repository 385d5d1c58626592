#include "tools/sim/sim_player.h"

#include <algorithm>
#include <charconv>

#include "forecourt/CarManager_Gas.h"
#include "forecourt/GasStationManager_Gas.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/pref_keys.h"
#include "platform/prefs.h"
#include "platform/ui/button.h"

namespace rs {
namespace {

// How far from the fuel flap a person stands to fill a car.
constexpr float kArmsLength = 1.1f;
// The pipe comes back when the player is 3 m from its holder at the pump.
constexpr float kFarFromPump = 2.3f;

// A car is not kept waiting while the player idles longer than this.
constexpr double kIdleSeconds = 0.25;

// Fuel is ordered while the tank can still serve a car or two, so the truck
// (about 45 s on its way) is in before the tank runs dry.
constexpr int kReorderBelow = 30;
// The computer's fuel orders, the largest first; a unit costs 2 coins on delivery.
constexpr int kFuelOrders[] = {50, 30, 20, 10};
constexpr int kCoinsPerUnit = 2;
constexpr int kTankCapacity = 100;
// The computer opens its panel with a little animation.
constexpr double kComputerOpensSeconds = 1;
// The tap turns for 2 s before the delivery starts.
constexpr double kTapTurnSeconds = 2.2;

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

// The fuel order to place now: the largest the tank takes and the coins pay
// for, once the tank runs low and no truck is on its way; 0 for none.
int FuelToOrder() {
    const ComputerManager_Gas* computer = ComputerManager_Gas::insatnce.get();
    if (!computer || computer->GasTruck ||
        (computer->petrolPannelButton && !computer->petrolPannelButton->interactable()))
        return 0;
    const int petrol = Prefs::GetInt(Keys::Petrol);
    if (petrol >= kReorderBelow)
        return 0;
    const int coins = Prefs::GetInt(Keys::Coins);
    for (const int units : kFuelOrders) {
        if (petrol + units <= kTankCapacity && kCoinsPerUnit * units <= coins)
            return units;
    }
    return 0;
}

// The truck stands at the tank, waiting for its tap to be opened.
bool TruckWaitsAtTheTap() {
    return Shown("TapCollider");
}

bool CarWaitsWithin(float patience) {
    const CarManager_Gas* car = WaitingCar();
    return car && car->TimeToWait <= patience;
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
    SimHands::StandAt(pump +
                      towardsFlap / apart * std::clamp(apart - kArmsLength, 0.0f, kFarFromPump));
}

void SimPlayer::Start() {
    auto& runner = gameObject().AddComponent<ScenarioRunner>();
    auto& adHand = gameObject().AddComponent<ScenarioRunner>();
    hands_ = std::make_unique<SimHands>(runner, adHand);
    store_ = std::make_unique<StorePlayer>(*hands_, CarWaitsWithin);
    if (const GameObject* player = GameObject::FindWithTag("Player"))
        forecourtSpot_ = player->transform().position();
    StartRoutine(hands_->CloseAdvertisements());
    StartRoutine(Play());
}

Routine SimPlayer::Play() {
    for (;;) {
        if (WaitingCar()) {
            co_await store_->FreeHands();
            co_await Serve();
            if (const GameObject* player = GameObject::FindWithTag("Player"))
                forecourtSpot_ = player->transform().position();
        } else if (TruckWaitsAtTheTap()) {
            co_await store_->FreeHands();
            co_await OpenTap();
        } else if (const int units = FuelToOrder()) {
            co_await store_->FreeHands();
            co_await OrderFuel(units);
        } else if (store_->HasWork()) {
            waitingByThePump_ = false;
            co_await store_->Work();
        } else {
            co_await WaitByThePump();
            co_await Wait(kIdleSeconds);
        }
    }
}

Routine SimPlayer::WaitByThePump() {
    if (waitingByThePump_)
        co_return;
    // Where a person waits for the next car: by the pump, with the pipe at hand.
    SimHands::StandAt(forecourtSpot_);
    co_await hands_->Do("goto", "PetrolPipe");
    if (const GameObject* player = GameObject::FindWithTag("Player"))
        forecourtSpot_ = player->transform().position();
    waitingByThePump_ = true;
}

Routine SimPlayer::WalkUpTo(std::string name) {
    waitingByThePump_ = false;
    SimHands::StandAt(forecourtSpot_);
    co_await hands_->Do("goto", name);
    co_await hands_->Do("look", name);
}

Routine SimPlayer::OrderFuel(int units) {
    co_await WalkUpTo("Computer");
    co_await hands_->Do("press", "ComputerBtn");
    co_await Wait(kComputerOpensSeconds);
    co_await hands_->Do("press", "GasBtn");
    co_await hands_->Do("press", "Petrol" + std::to_string(units) + "Btn");
    co_await hands_->Do("press", "ComputerBackBtn");
    // The menu's buttons fly out before it closes; until then it covers the HUD.
    const double closing = Deadline(kComputerOpensSeconds * 3);
    co_await WaitUntil([closing] { return !Shown("ComputerPannel") || Passed(closing); });
}

Routine SimPlayer::OpenTap() {
    co_await WalkUpTo("Tap");
    co_await hands_->Do("press", "GasTankTap");
    co_await Wait(kTapTurnSeconds);
}

Routine SimPlayer::Serve() {
    PlayerRaycastManager_Gas* pumpHands = PlayerRaycastManager_Gas::instance.get();
    if (!pumpHands)
        co_return;
    if (!pumpHands->petrolpipepick) {
        // Back from wherever the player was, onto the forecourt.
        SimHands::StandAt(forecourtSpot_);
        co_await hands_->Do("goto", "PetrolPipe");
        co_await hands_->Do("look", "PetrolPipe");
        co_await hands_->Do("press", "PertolPipeBtn");
        co_await Wait(0.7);  // the pipe moves into the hand
    }
    // Stand by the car's fuel flap on the pump's side, so the pipe stays on its leash.
    StandByTheFlap();
    co_await hands_->Do("look", "CarTanki");
    co_await hands_->Do("press", "PetrolFillBtn");
    co_await Wait(1.2);  // the pump draws the order and opens its panel
    if (Shown("PetrolRewardVideoPannel")) {
        // Too little fuel in the tank for this car: send it away.
        co_await hands_->Do("press", "PetrolNoThanksBtn");
        co_return;
    }
    if (!Shown("PetrolFillerPannel"))
        co_return;
    // One unit runs per second of holding; a little more makes sure.
    co_await hands_->Do("hold", "PetrolHoldBtn", std::to_string(OrderedUnits() + 0.3f));
    // The coins fly to the HUD and the driver gets back in.
    co_await WaitUntil([] { return WaitingCar() == nullptr; });
    co_await Wait(1);
}

}  // namespace rs
