/*
 * Runs the loop that lets customer cars arrive. Each pass reads the saved station switch again and
 * either creates one car or looks again a second later. The two counts and the Spawn flag are
 * shared by all running copies of the routine. The loop itself only raises the counts, so a slot
 * reopens once its count has been lowered again.
 */
#include "forecourt/CarSpawnHandler_Gas.h"

#include "forecourt/CarManager_Gas.h"
#include "frame/game_stats.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/vehicle/route_follower.h"

namespace rs {

void CarSpawnHandler_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void CarSpawnHandler_Gas::SpawnCar() {
    StartRoutine(SpawnCars());
}

void CarSpawnHandler_Gas::CreateCar(const std::vector<Template>& models) {
    if (models.empty() || !Pos) {
        Log::Warning("CarSpawnHandler_Gas: no car models or no spawn point 'Pos' set; no car sent");
        return;
    }
    // Range leaves out its upper end: with three models the index is 0, 1 or 2.
    const Template& model = models[Random::Range(0, static_cast<int>(models.size()))];
    GameObject& car = Instantiate(model, Pos->position(), Pos->rotation());
    if (auto* manager = car.GetComponent<CarManager_Gas>())
        manager->setEnabled(true);
    if (CarRoute) {
        if (auto* ai = car.GetComponent<RouteFollower>()) {
            std::vector<Ref<Transform>> waypoints;
            for (Transform* point : CarRoute->children())
                waypoints.emplace_back(point);
            ai->SetRoute(waypoints);
        }
    }
}

Routine CarSpawnHandler_Gas::SpawnCars() {
    for (;;) {
        const bool on = SavedInt(Keys::Handle) == 1;
        if (ActiveCars <= 0 && on && Spawn) {
            CreateCar(Cars);
            // Nothing is awaited between the test of Spawn and this line, so another copy of the
            // routine cannot slip in and send a second car during the wait.
            Spawn = false;
            ActiveCars += 1;
            GameStats::Count(GameStats::CarsSpawned);
            co_await Wait(kSecondsBetweenCars);
            Spawn = true;
        } else if (ActiveWashCars <= 0 && on && Spawn && SavedInt(Keys::WaterModeUnlock) == 1) {
            // Reached when the fuel branch did not apply, so with both slots open the fuel car
            // goes first.
            CreateCar(WashCars);
            Spawn = false;
            ActiveWashCars += 1;
            GameStats::Count(GameStats::WashCarsSpawned);
            co_await Wait(kSecondsBetweenCars);
            Spawn = true;
        } else {
            co_await Wait(kPollSeconds);
        }
    }
}

}  // namespace rs
