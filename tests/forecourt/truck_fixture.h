#pragma once
// The forecourt stretch of ForecourtTest with a fuel truck's road on it: the
// truck is ordered on a real office computer and comes from z -30 up the same
// straight, stops with its front in the pump bay (tagged "GasStation", as the
// truck's stopping place is), and leaves through the end trigger at z 40. The
// pump has its delivery gauge, the tank its tap and hose, and a walker tagged
// "Player" waits off the road until a test puts it in the way.

#include <vector>

#include "forecourt/GasTruckManager_Gas.h"
#include "forecourt_fixture.h"
#include "frame/ComputerManager_Gas.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "scenes/station/delivery_gauge.h"
#include "scenes/station/ui_kit.h"
#include "scenes/templates/truck.h"

namespace rs::testing {

class TruckTest : public ForecourtTest {
  protected:
    static constexpr int kOrder = 20;
    static constexpr int kPetrol = 40;
    static constexpr int kCoins = 500;
    static constexpr int kRp = 50;
    static constexpr float kSpawnZ = -30;
    static constexpr Vec3 kOffTheRoad{30, 0.9f, 0};

    TruckTest() {
        Prefs::SetInt(Keys::Petrol, kPetrol);
        Prefs::SetInt(Keys::Coins, kCoins);
        Prefs::SetInt(Keys::Rp, kRp);
        // Past the first delivery of the opening tasks.
        Prefs::SetInt(Keys::AllTask, 1);
        Engine::BuildScope build;
        hudCanvas = &station::UiCanvas("HUD", nullptr, 0);
        station::BuildDeliveryGauge(hudCanvas->transform(), *pump);
        tapCollider = &make("TapCollider");
        tapCollider->SetActive(false);
        pump->TapCollider = tapCollider;
        hose = &make("Pipe");
        hose->SetActive(false);
        pump->Pipe = hose;
        tap = &make("Tap");
        PlayerRaycastManager_Gas::instance->Tap = tap;
        path = &make("PathHandler").AddComponent<PathHandler_Gas>();

        route = &make("TruckRoute");
        for (float z : {kSpawnZ, kBayZ, 45.0f})
            make("TruckWaypoint", &route->transform()).transform().setPosition({0, 0, z});
        BuildComputer();

        walker = &make("Walker");
        walker->setTag("Player");
        walker->transform().setPosition(kOffTheRoad);
        auto& body = walker->AddComponent<BoxCollider>();
        body.isTrigger = true;
        body.size = {0.6f, 1.8f, 0.6f};
    }

    void BuildComputer() {
        GameObject& at = make("ComputerManager");
        computer = &at.AddComponent<ComputerManager_Gas>();
        computer->Truck = FuelTruck(&route->transform());
        computer->TruckSpawnpos = route->transform().GetChild(0);
        GameObject& display = make("DistanceDisplay");
        computer->DistanceImg = &make("DistanceImg", &display.transform()).AddComponent<Image>();
        display.SetActive(false);
        computer->PetrolTank = &make("PetrolTank");
        computer->petrolPannelButton =
            &station::UiButton("GasOrderBtn", &hudCanvas->transform(), {}, Color::White(), "");
    }

    // The computer's order buttons: the four tasks' and, with `count` 5, one more.
    void MakeComputerButtons(int count) {
        for (int i = 0; i < count; ++i) {
            Button& button = station::UiButton("ComputerButton" + std::to_string(i),
                                               &hudCanvas->transform(), {}, Color::White(), "");
            button.setInteractable(false);
            game->ComputerPannelButtons.emplace_back(&button.gameObject());
        }
    }
    bool ButtonUsable(int index) const {
        return game->ComputerPannelButtons[index]->GetComponent<Button>()->interactable();
    }

    // Orders fuel the way the computer's button does; the truck sets off at once.
    GasTruckManager_Gas& OrderFuel() {
        computer->orderPetrol(kOrder);
        return *computer->GasTruck->GetComponent<GasTruckManager_Gas>();
    }

    GasTruckManager_Gas& OrderAndWaitAtTank() {
        GasTruckManager_Gas& truck = OrderFuel();
        EXPECT_GE(RunUntil([&] { return truck.HasReachedTank(); }), 0) << "never reached the tank";
        runFor(2);
        return truck;
    }

    static RouteFollower& Ai(GasTruckManager_Gas& truck) {
        return *truck.GetComponent<RouteFollower>();
    }
    static AudioSource& EngineSound(GasTruckManager_Gas& truck) {
        return *truck.GetComponent<AudioSource>();
    }
    static float FrontOf(GasTruckManager_Gas& truck) {
        return truck.transform()
            .Find("Body")
            ->gameObject()
            .GetComponent<BoxCollider>()
            ->bounds()
            .max()
            .z;
    }

    // Puts the walker on the road, `ahead` metres in front of the truck's bumper.
    void StepInFront(GasTruckManager_Gas& truck, float ahead) {
        walker->transform().setPosition({0, 0.9f, FrontOf(truck) + ahead});
        Physics::SyncTransforms();
    }
    void StepAside() {
        walker->transform().setPosition(kOffTheRoad);
        Physics::SyncTransforms();
    }

    bool Credited() const { return Prefs::GetInt(Keys::Petrol) != kPetrol; }
    bool GaugeShown() const {
        return pump->GasFilling->transform().parent()->gameObject().activeSelf();
    }

    GameObject* hudCanvas = nullptr;
    GameObject* tapCollider = nullptr;
    GameObject* hose = nullptr;
    GameObject* tap = nullptr;
    PathHandler_Gas* path = nullptr;
    GameObject* route = nullptr;
    ComputerManager_Gas* computer = nullptr;
    GameObject* walker = nullptr;
};

}  // namespace rs::testing
