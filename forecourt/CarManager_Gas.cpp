/*
 * Runs a customer car from the road into its bay and out again. Triggers set the flags: meeting
 * the bay starts ArriveInBay, Update then calls PullIn each frame until the car stands, and a
 * second later PlayerGetOut starts the patience countdown. The visit leaves that path either
 * through BeginService, which stops the countdown, or through the countdown running out, which
 * sends the driver back in. Fuel and wash cars share these steps and differ by WashingCar, which
 * picks the bay tag, the badge and the slot to give back.
 */
#include "forecourt/CarManager_Gas.h"

#include <algorithm>

#include "forecourt/CarInOut_Gas.h"
#include "forecourt/CarSpawnHandler_Gas.h"
#include "forecourt/CarWashhandler_Gas.h"
#include "forecourt/GasStationManager_Gas.h"
#include "forecourt/TrashSpawnHandler_Gas.h"
#include "frame/AudioClipsSource_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/game_stats.h"
#include "frame/instance_rules.h"
#include "frame/lost_customers.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/animation/animator.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace rs {
namespace {

// Fuel and wash arrivals count alike: the first only raises the index, the second drops litter and
// sets it back to 0.
constexpr int kArrivalsPerLitter = 2;
// How near its stopping place a car pulling into its bay counts as there, in metres.
constexpr float kStandTolerance = 0.05f;

// A HUD badge's gauge is the image on its first child.
Image* BadgeGauge(const Ref<GameObject>& badge) {
    // The child count is checked before the first child is taken, and callers must expect a null
    // result.
    if (!badge || badge->transform().childCount() == 0)
        return nullptr;
    return badge->transform().GetChild(0)->gameObject().GetComponent<Image>();
}

CarInOut_Gas* DriverOf(const Ref<GameObject>& driver) {
    return driver ? driver->GetComponent<CarInOut_Gas>() : nullptr;
}

void CountTrashArrival() {
    TrashSpawnHandler_Gas* trash = TrashSpawnHandler_Gas::instance.get();
    if (!trash)
        return;
    trash->Trashindex += 1;
    if (trash->Trashindex >= kArrivalsPerLitter) {
        trash->trashSpawn();
        trash->Trashindex = 0;
    }
}

}  // namespace

// Switches the mesh renderers, hidden ones included, and leaves the pipe object itself active.
void ShowPlayerPipe(bool shown) {
    PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get();
    if (!hands || !hands->PetrolPipe)
        return;
    for (MeshRenderer* mesh : hands->PetrolPipe->GetComponentsInChildren<MeshRenderer>(true))
        mesh->enabled = shown;
}

const char* CarManager_Gas::BayTag() const {
    return WashingCar ? "GasStation2" : "GasStation";
}

void CarManager_Gas::Awake() {
    RoadVehicle::Awake();
    RegisterOverwrite(instance, *this);
    // Patience starts at the pump's full time, the same number Update divides by, so the gauge
    // begins at a ratio of 1.
    if (GasStationManager_Gas* pump = GasStationManager_Gas::instance.get())
        TimeToWait = pump->CarTimeToWait;
    if (TimeFillImage)
        TimeFillImage->setFillAmount(0);
    SetShown(TimerBG, false);
    // Copied once here, so WashingCar must be set before Awake for the slot to be given back
    // later.
    washSlotHeld_ = WashingCar;
}

Ref<GameObject> CarManager_Gas::WaitingBadge() const {
    UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get();
    if (!hud)
        return {};
    return WashingCar ? hud->WashCarWaitingImg : hud->CarWaitingImg;
}

void CarManager_Gas::Update() {
    if (pullingIn_)
        PullIn();
    // A player in front is never driven through, even by a car whose driver has just got in.
    if (PlayerStopped && !pullingIn_)
        SetAi(RouteMode::Hold);
    if (!Gasstationstop)
        return;
    GasStationManager_Gas* pump = GasStationManager_Gas::instance.get();
    // A waiting time of 0 or less is turned away because the ratio below divides by it.
    if (!pump || pump->CarTimeToWait <= 0 || !TimeFillImage)
        return;
    const float ratio = TimeToWait / pump->CarTimeToWait;
    // The gauge closes a share of the gap each frame: at 0.05 seconds t is 0.1, so with a ratio of
    // 0.5 a gauge at 1 goes to 0.95. The clamp keeps a frame longer than half a second from
    // overshooting.
    const float t = std::clamp(2 * Time::deltaTime(), 0.0f, 1.0f);
    const float f = TimeFillImage->fillAmount();
    TimeFillImage->setFillAmount(f + (ratio - f) * t);
    // The badge takes one more step from the value just written, so in that example it shows
    // 0.905.
    if (Image* badge = BadgeGauge(WaitingBadge())) {
        const float g = TimeFillImage->fillAmount();
        badge->setFillAmount(g + (ratio - g) * t);
    }
}

void CarManager_Gas::OnTriggerEnter(Collider& other) {
    const GameObject& what = other.gameObject();
    if (what.CompareTag("Car")) {
        // Several sensors may report cars; only the first halts this one.
        if (!isStopped) {
            Halt();
            isStopped = true;
        }
    } else if (what.CompareTag("Player")) {
        Halt();
        PlayerStopped = true;
        PlayEffect(&AudioClipsSource_Gas::Horn);
    } else if (what.CompareTag(BayTag())) {
        CarInOut_Gas* driver = DriverOf(Driver);
        // DealDone is set on arrival, so meeting the bay again does not start a second visit. A
        // car without a driver never starts one.
        if (driver && !driver->DealDone)
            ArriveInBay(other);
    } else if (what.CompareTag("EndPos")) {
        // Wash cars are counted apart, in ActiveWashCars, and ReleaseWashSlot takes them off.
        if (!WashingCar) {
            if (CarSpawnHandler_Gas* spawner = CarSpawnHandler_Gas::instance.get())
                spawner->ActiveCars = std::max(0, spawner->ActiveCars - 1);
        }
        Destroy(gameObject());
    }
}

// Sets up everything the visit shows and then begins pulling in. The stopping point and pullingIn_
// must be set before PullIn is called, as it reads the one and clears the other.
void CarManager_Gas::ArriveInBay(const Collider& bay) {
    arrived_ = true;
    const Ref<GameObject> badge = WaitingBadge();
    SetShown(badge, true);
    if (Image* gauge = BadgeGauge(badge))
        gauge->setFillAmount(1);
    if (WashingCar) {
        if (CarWashhandler_Gas* wash = CarWashhandler_Gas::instance.get()) {
            if (wash->FillImg)
                wash->FillImg->setFillAmount(0);
        }
        Log::Info("Hello");
    }
    SetShown(TimerBG, true);
    if (TimeFillImage)
        TimeFillImage->setFillAmount(1);
    if (CarInOut_Gas* driver = DriverOf(Driver))
        driver->DealDone = true;
    if (WashingCar) {
        SetTaskLine("Car For Wash Is Arrive Go And Wash");
    } else {
        SetTaskLine("Car Has Arrive Go and Fill GAS");
        // The path to the pipe is shown until PumpBackAnim saves that a first car was served.
        if (SavedInt(Keys::FirstTimeCar) == 0) {
            PathHandler_Gas* path = PathHandler_Gas::Instnace.get();
            PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get();
            if (path && hands && hands->PetrolPipe)
                path->ShowPath(*hands->PetrolPipe);
        }
    }
    PlayEffect(&AudioClipsSource_Gas::Horn);
    CountTrashArrival();
    Gasstationstop = true;
    SetEngineSound(false);
    // The bay is met ahead of the bumper: a car that came in slowly (braking
    // for the player by the pump) would otherwise stand short of it, where the
    // pump can never reach it.
    bayStop_ = bay.bounds().center;
    pullingIn_ = true;
    PullIn();
}

void CarManager_Gas::PullIn() {
    // Held by a car or the player in front: it rolls on once they are gone.
    if (isStopped || PlayerStopped)
        return;
    const RouteFollower* ai = GetComponent<RouteFollower>();
    const Vec3 ahead = transform().forward();
    const Vec3 toStop = bayStop_ - transform().position();
    // Distance still to go along the car's own heading, height ignored. It turns negative once the
    // car is past the point, which also ends the drive.
    const float left = toStop.x * ahead.x + toStop.z * ahead.z;
    const bool canDrive = ai && !ai->reachedEnd() && !ai->route().empty();
    // Stopping distance is speed squared over twice the deceleration: at 4 m/s and 4 m/s² it is 16
    // / 8 = 2 metres, so the car drives on while more than 2.05 are left.
    const float braking =
        ai && ai->brakingDeceleration > 0
            ? ai->currentSpeed() * ai->currentSpeed() / (2 * ai->brakingDeceleration)
            : 0;
    // A car that has no follower, no route or no route left cannot get nearer, so it stands where
    // it is and the visit goes on.
    if (canDrive && left > braking + kStandTolerance) {
        SetAi(RouteMode::Drive);
        return;
    }
    // Cleared before CarOut so that Update does not call PullIn again and send the driver out
    // twice.
    pullingIn_ = false;
    SetAi(RouteMode::Hold);
    CarOut();
}

// Stopping the routines ends a countdown already running; the flag stops PlayerGetOut from
// starting one later.
void CarManager_Gas::BeginService() {
    StopAllRoutines();
    serviceStarted_ = true;
}

void CarManager_Gas::OnTriggerExit(Collider& other) {
    const GameObject& what = other.gameObject();
    if (what.CompareTag("Car")) {
        // With the player still in front the flag stays set; outside the bay, the player's own
        // exit clears it.
        if (!PlayerStopped)
            isStopped = false;
        // A car pulling into its bay rolls on by itself once the way is clear.
        if (!Gasstationstop && !PlayerStopped) {
            Log::Info("Exit");
            Release();
            Go = true;
        }
    } else if (what.CompareTag(BayTag())) {
        // Ends the gauge updates as well, since Update returns early without this flag.
        Gasstationstop = false;
        SetEngineSound(true);
    } else if (what.CompareTag("Player")) {
        // Out of the way either way; only a car outside its bay drives on at once.
        PlayerStopped = false;
        if (!Gasstationstop) {
            Release();
            isStopped = false;
        }
    }
}

void CarManager_Gas::CarOut() {
    Invoke([this] { PlayerGetOut(); }, 1);
}

void CarManager_Gas::PlayerGetOut() {
    if (CarInOut_Gas* driver = DriverOf(Driver))
        driver->CarOut();
    // Served before he was out: there is nothing left to wait for.
    if (serviceStarted_)
        return;
    // Set only when a countdown follows, so IsWaiting stays false for a driver whose service had
    // already begun.
    waiting_ = true;
    if (!WashingCar)
        SetShown(CarPetrolFiller, true);
    StartRoutine(Countdown());
}

// Waits a second first and another after each step, so a patience of 3 lasts 4 seconds.
Routine CarManager_Gas::Countdown() {
    const float waitingSince = Time::time();
    co_await Wait(1);
    while (TimeToWait > 0) {
        TimeToWait -= 1;
        co_await Wait(1);
    }
    // Recorded first, so AwaitsService is already false while the steps below run.
    EndVisit(Visit::Left);
    SetShown(TimerBG, false);
    // Getting back in clears the task line, so the farewell is written after it.
    PlayerGetIn();
    SetTaskLine("Car Has Left U");
    GameStats::Count(GameStats::CarsLeftUnserved);
    ReportLeft(Time::time() - waitingSince);
    SetShown(CarPetrolFiller, false);
    ChangeRp(-kLeavePenaltyRp);
    SetShown(WaitingBadge(), false);
    // Nobody will wash this car now, so the next wash customer may come.
    if (WashingCar)
        ReleaseWashSlot();
}

void CarManager_Gas::ReportLeft(float waited) const {
    if (WashingCar) {
        CustomerLost(LostCustomer::Car, LossCause::NoOneAtWash,
                     "Wash car " + LeftAfter(waited, LossCause::NoOneAtWash));
        return;
    }
    const GasStationManager_Gas* pump = GasStationManager_Gas::instance.get();
    // An empty tank is blamed before an absent player. With no pump the shortage counts as 0, and
    // the loss falls to nobody being there.
    if (const int shortBy = pump ? pump->UnitsShortFor(*this) : 0; shortBy > 0) {
        CustomerLost(LostCustomer::Car, LossCause::TankShort,
                     "Car " + LeftAfter(waited, TankShortBy(shortBy)));
        return;
    }
    CustomerLost(LostCustomer::Car, LossCause::NoOneAtPump,
                 "Car " + LeftAfter(waited, LossCause::NoOneAtPump));
}

// Undoes PumpInAnimation, giving the pipe back to the hand and hiding the nozzle at the car. It
// serves both the end of fuelling and a driver who gave up.
void CarManager_Gas::PlayerGetIn() {
    waiting_ = false;
    ShowPlayerPipe(true);
    SetShown(pumpAnimation, false);
    if (CarInOut_Gas* driver = DriverOf(Driver))
        driver->CarIn();
    SetTaskLine("");
}

void CarManager_Gas::PlayerGetInn() {
    waiting_ = false;
    if (CarInOut_Gas* driver = DriverOf(Driver))
        driver->CarInn();
    SetTaskLine("");
    if (WashingCar) {
        ReleaseWashSlot();
        // The slot is free at once, while the car itself has 15 seconds to drive off before it is
        // removed.
        Destroy(gameObject(), 15);
    }
}

void CarManager_Gas::ReleaseWashSlot() {
    // Both PlayerGetInn and the countdown come here, so the flag keeps one car from lowering the
    // count twice. Fuel cars never hold a slot.
    if (!washSlotHeld_)
        return;
    washSlotHeld_ = false;
    if (CarSpawnHandler_Gas* spawner = CarSpawnHandler_Gas::instance.get())
        spawner->ActiveWashCars = std::max(0, spawner->ActiveWashCars - 1);
}

// Pipe in the hand and nozzle in the filler stand for the same thing, so one is hidden as the
// other appears.
void CarManager_Gas::PumpInAnimation() {
    ShowPlayerPipe(false);
    SetShown(pumpAnimation, true);
}

void CarManager_Gas::PumpBackAnim() {
    if (pumpAnimation) {
        if (auto* nozzle = pumpAnimation->GetComponentInChildren<Animator>(true))
            nozzle->SetBool("PumpOut", true);
    }
    // The nozzle gets a second to play its way out, because PlayerGetIn hides it.
    Invoke([this] { PlayerGetIn(); }, 1);
    Prefs::SetInt(Keys::FirstTimeCar, 1);
    if (PathHandler_Gas* path = PathHandler_Gas::Instnace.get())
        path->HidePath();
}

}  // namespace rs
