/*
 * Builds in code, with no station scene, the least a fuel car needs to come, wait, be served and
 * leave. The constructor sets the prefs, puts hand-made objects behind the singletons' `instance`
 * pointers and calls `BuildPump`, so all of it stands before a test body runs. A test then puts a
 * car down with `PlaceCar` or sends one along a route with `DriveCar`, and reads the result
 * through the pointers kept in the fixture. `SeedOrder` has to come before the order is drawn,
 * since it works by setting the shared random stream.
 */
#pragma once
// A straight stretch of forecourt: a spawn point at the origin facing +z, a
// route north through the pump bay (z 15..25) to the end trigger at z 40, the
// pump on the bay with its panel widgets, and stand-ins for the HUD, the task
// line, the player's fuel pipe and the sound catalogue.

#include <string>

#include "forecourt/CarInOut_Gas.h"
#include "forecourt/CarManager_Gas.h"
#include "forecourt/GasStationManager_Gas.h"
#include "forecourt/TrashSpawnHandler_Gas.h"
#include "frame/AudioClipsSource_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/SoundManager_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/pref_keys.h"
#include "order_seed.h"
#include "platform/audio/game_clips.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "scenes/templates/cars.h"
#include "support/engine_test.h"

namespace rs::testing {

class ForecourtTest : public EngineTest {
  protected:
    // Handed to the pump as `CarTimeToWait`; kept short so that a test can let a car's patience
    // run out quickly.
    static constexpr float kPatience = 3;
    // The middle of the bay, not its edge: the zone is 10 deep, so it begins 5 before this and
    // ends 5 after.
    static constexpr float kBayZ = 20;

    ForecourtTest() {
        Prefs::SetInt(Keys::Petrol, 100);
        Prefs::SetInt(Keys::Rp, 50);
        // Stays open until the constructor returns, so the objects made in `BuildPump` are built
        // under it too.
        Engine::BuildScope build;
        // The game and HUD stand-ins sit on inactive objects: only their
        // fields are used, their own frame logic never runs.
        GameObject& frame = make("Frame");
        // Switched off before the components are added; the other way round they would join an
        // active object first.
        frame.SetActive(false);
        game = &frame.AddComponent<GamePlayHandler_Gas>();
        hud = &frame.AddComponent<UIHANDLER_Gas>();
        GamePlayHandler_Gas::instance = game;
        UIHANDLER_Gas::instance = hud;
        taskText = &make("TaskText").AddComponent<Text>();
        game->TaskText = taskText;
        carBadge = &make("CarWaitingImg");
        badgeGauge = &make("Gauge", &carBadge->transform()).AddComponent<Image>();
        carBadge->SetActive(false);
        hud->CarWaitingImg = carBadge;
        controls = &make("OnScreenControls");
        hud->OnScreenControls = controls;

        // Both sounds use the same clip, so a test that looks only at the clip can't tell a horn
        // from a level success.
        auto& clips = make("Clips").AddComponent<AudioClipsSource_Gas>();
        clips.Horn = GameClip("CarHorn");
        clips.LevelSuccessClip = GameClip("CarHorn");
        trash = &make("Trash").AddComponent<TrashSpawnHandler_Gas>();
        TrashSpawnHandler_Gas::instance = trash;
        GameObject& player = make("Player");
        auto& hands = player.AddComponent<PlayerRaycastManager_Gas>();
        pipe = &CreatePrimitive(PrimitiveType::Cylinder, "PetrolPipe", &player.transform());
        hands.PetrolPipe = pipe;
        PlayerRaycastManager_Gas::instance = &hands;

        BuildPump();
        GameObject& end = make("EndPos");
        end.setTag("EndPos");
        // With a depth of 2 around z 40 the trigger spans z 39 to 41, so a route has to reach at
        // least z 39 for its car to meet it.
        end.transform().setPosition({0, 1, 40});
        auto& endZone = end.AddComponent<BoxCollider>();
        endZone.isTrigger = true;
        endZone.size = {8, 4, 2};
    }

    void BuildPump() {
        GameObject& bay = make("GasStation");
        bay.setTag("GasStation");
        bay.transform().setPosition({0, 1, kBayZ});
        auto& zone = bay.AddComponent<BoxCollider>();
        // A trigger, so a car drives into the bay instead of bumping against it.
        zone.isTrigger = true;
        zone.size = {8, 4, 10};
        pump = &bay.AddComponent<GasStationManager_Gas>();
        GasStationManager_Gas::instance = pump;
        pump->CarTimeToWait = kPatience;
        icons = &make("PetrolFillImageParent");
        for (int i = 0; i < 5; ++i)
            make("Icon" + std::to_string(i + 1), &icons->transform());
        pump->PetrolFillImageParent = icons;
        // The fill image and both texts are made as children of this panel, which starts hidden as
        // no order is open yet.
        panel = &make("PetrolFillerPannel");
        panel->SetActive(false);
        pump->PetrolFillerPannel = panel;
        pump->FillImage = &make("FillImage", &panel->transform()).AddComponent<Image>();
        pump->GasOrder = &make("GasOrder", &panel->transform()).AddComponent<Text>();
        pump->GasFilll = &make("GasFilll", &panel->transform()).AddComponent<Text>();
        offer = &make("RewardVideoPannel");
        offer->SetActive(false);
        pump->RewardVideoPannel = offer;
        coinBg = &make("CoinBg");
        coinText = &make("Amount", &coinBg->transform()).AddComponent<Text>();
        coinBg->SetActive(false);
        pump->CoinBg = coinBg;
        GameObject& coin = make("Coin");
        coin.transform().setPosition({5, 5, 0});
        pump->Coin = &coin.transform();
    }

    // A fuel car of the first model, standing at `at` (no route: it stays put).
    CarManager_Gas& PlaceCar(Vec3 at) {
        GameObject& car = Instantiate(FuelCar(0), at, Quat(1, 0, 0, 0));
        return *car.GetComponent<CarManager_Gas>();
    }

    // The car is placed before its route is set, since the `RouteFollower` comes with the
    // template. The route is taken by value and moved on.
    CarManager_Gas& DriveCar(std::vector<Vec3> route) {
        CarManager_Gas& car = PlaceCar({0, 0, 0});
        car.GetComponent<RouteFollower>()->SetRoute(std::move(route));
        return car;
    }

    // The qualified name matters: a plain `SeedOrder` here would mean this member and call itself
    // without end. `steps` has to be a value that `Random::Range(1, 6)` can return, or the search
    // for a seed never stops.
    static void SeedOrder(int steps) { testing::SeedOrder(steps); }

    static bool DriverFlag(const CarManager_Gas& car, const char* flag) {
        return car.Driver->GetComponent<Animator>()->GetBool(flag);
    }

    // Plain pointers to objects the constructor made; the fixture doesn't delete them, and a test
    // that destroys one must not use its pointer afterwards.
    GamePlayHandler_Gas* game = nullptr;
    UIHANDLER_Gas* hud = nullptr;
    Text* taskText = nullptr;
    GameObject* carBadge = nullptr;
    Image* badgeGauge = nullptr;
    GameObject* controls = nullptr;
    TrashSpawnHandler_Gas* trash = nullptr;
    GameObject* pipe = nullptr;
    GasStationManager_Gas* pump = nullptr;
    GameObject* icons = nullptr;
    GameObject* panel = nullptr;
    GameObject* offer = nullptr;
    GameObject* coinBg = nullptr;
    Text* coinText = nullptr;
};

}  // namespace rs::testing
