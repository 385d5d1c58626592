#include "forecourt/CarWashhandler_Gas.h"

#include <string>

#include "forecourt/CarManager_Gas.h"
#include "frame/AudioClipsSource_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/SoundManager_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/game_stats.h"
#include "frame/instance_rules.h"
#include "frame/progress.h"
#include "frame/scene_objects.h"
#include "platform/log.h"
#include "platform/painting/counter_fill.h"
#include "platform/physics/collider.h"
#include "platform/physics/queries.h"

namespace rs {
namespace {

bool IsDoorDirt(const GameObject& object) {
    return object.CompareTag("RightDoor") || object.CompareTag("LeftDoor");
}

// Another piece of dirt with `tag` still showing on the same car: a second
// car on the forecourt keeps its own dirt.
GameObject* OtherDirt(Transform& car, const std::string& tag) {
    for (Transform* part : car.gameObject().GetComponentsInChildren<Transform>()) {
        if (part->gameObject().CompareTag(tag))
            return &part->gameObject();
    }
    return nullptr;
}

}  // namespace

// A car's body and loose dirt are trigger volumes, like the bays and the
// cars' sensors, but the others are only volumes and the water passes them.
std::optional<RaycastHit> WaterLandsOn(const Vec3& origin, const Vec3& direction, float length,
                                       int layers) {
    for (const RaycastHit& hit :
         Physics::RaycastAll(origin, direction, length, layers, QueryTriggerInteraction::Collide)) {
        const GameObject& reached = hit.collider->gameObject();
        if (!hit.collider->isTrigger || reached.CompareTag("Car") || IsDoorDirt(reached))
            return hit;
    }
    return std::nullopt;
}

void CarWashhandler_Gas::Awake() {
    RegisterKeepFirst(instance, *this);
}

void CarWashhandler_Gas::Update() {
    if (!Wash)
        return;
    // Water runs only from a gun in the hand: one put back on the tank with
    // the water on is turned off, so it cannot wash (or pay) from the tank.
    PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get();
    if (hands && !hands->WaterGunPick) {
        WashBtnDown();
        return;
    }
    if (!RayCastPos)
        return;
    const Vec3 origin = RayCastPos->position();
    const Vec3 direction = RayCastPos->forward();

    if (std::optional<RaycastHit> landed =
            WaterLandsOn(origin, direction, kRayLength, Physics::DefaultRaycastLayers)) {
        GameObject& reached = landed->collider->gameObject();
        if (reached.CompareTag("Car")) {
            CarManager_Gas* car = reached.GetComponentInParent<CarManager_Gas>();
            if (car && car->WashingCar)
                SprayCar(*car);
        }
    }
    // A finished wash turned the water off: nothing more is sprayed this frame.
    if (!Wash)
        return;
    if (std::optional<RaycastHit> landed = WaterLandsOn(origin, direction, kRayLength, layer)) {
        GameObject& reached = landed->collider->gameObject();
        HitObject = &reached;
        if (IsDoorDirt(reached))
            WashDirtOff(reached);
    }
}

void CarWashhandler_Gas::SprayCar(CarManager_Gas& car) {
    WashCar = &car.gameObject();
    if (car.TimeToWait > 0) {
        if (UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get())
            SetShown(hud->WashCarWaitingImg, false);
        car.StopAllRoutines();
        SetShown(car.TimerBG, false);
        SetShown(car.CarPetrolFiller, false);
        // Only a driver standing by the car can be sent back in: a car still
        // rolling into the bay, or one already sent off, is not paid for.
        if (FillImg && FillImg->fillAmount() >= kWashDone && car.IsWaiting())
            FinishWash(car);
    }
    Log::Info("Washinggggggggggg");
}

void CarWashhandler_Gas::FinishWash(CarManager_Gas& car) {
    FillImg->setFillAmount(0);
    WashBtnDown();
    if (PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get())
        hands->WaterGunBackClick();
    car.Gasstationstop = false;
    car.EndVisit(CarManager_Gas::Visit::Served);
    GameStats::Count(GameStats::CarsWashed);
    car.PlayerGetInn();
    ChangeRp(kWashRp);
    ChangeCoins(kWashCoins);
    PlayEffect(&AudioClipsSource_Gas::LevelSuccessClip);
}

void CarWashhandler_Gas::WashDirtOff(GameObject& dirt) {
    const std::string tag = dirt.tag();
    dirt.setTag("Untagged");
    dirt.SetActive(false);
    AddToGauge(kDoorDirtShare);
    if (GameObject* other = OtherDirt(*dirt.transform().root(), tag))
        other->SetActive(false);
}

void CarWashhandler_Gas::AddToGauge(float amount) {
    if (!FillImg)
        return;
    // Through the kit's gauge, so the share stays when the counter moves on.
    if (auto* fill = FillImg->GetComponent<CounterFill>())
        fill->AddToFill(amount);
    else
        FillImg->setFillAmount(FillImg->fillAmount() + amount);
}

void CarWashhandler_Gas::WashBtnDown() {
    Log::Info("Helloooooo");
    if (Wash) {
        Wash = false;
        SetShown(WaterParicel, false);
        if (SoundManager_Gas* sound = SoundManager_Gas::Instance()) {
            if (sound->_FGAudioSource)
                sound->_FGAudioSource->Stop();
        }
        ShowButton(Off, "OFF");
    } else {
        Wash = true;
        SetShown(WaterParicel, true);
        PlayEffect(&AudioClipsSource_Gas::Water);
        ShowButton(On, "ON");
    }
}

void CarWashhandler_Gas::ShowButton(const TexturePtr& look, const char* label) {
    if (!WaterButton)
        return;
    if (auto* picture = WaterButton->GetComponent<Image>())
        picture->sprite = look;
    if (WaterButton->transform().childCount() > 0) {
        GameObject& child = WaterButton->transform().GetChild(0)->gameObject();
        if (auto* text = child.GetComponent<Text>())
            text->setText(label);
    }
}

}  // namespace rs
