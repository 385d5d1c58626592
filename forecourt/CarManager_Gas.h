#pragma once
// One customer car's life: driving its route, halting behind another car or in
// front of the player, arriving in its service bay, the patience countdown
// while its driver waits, and the driver getting out and back in.
//
// The behaviour sits on the car's root object, which also carries the route
// follower and the engine sound. What the car's sensors ahead meet reaches its
// trigger rules through them (VehicleSensor). The car's body collider (tagged
// "Car") is a child of its own, heard by other cars' sensors and the bays.

#include "forecourt/RoadVehicle.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/vehicle/route_follower.h"

namespace rs {

class CarManager_Gas : public RoadVehicle {
  public:
    // The newest car; nothing reads it.
    static inline Ref<CarManager_Gas> instance;

    Ref<GameObject> Driver;
    // Patience left, in seconds.
    float TimeToWait = 0;
    // The marker on the fuel flap; its parent is the flap the pump swings open.
    Ref<GameObject> CarPetrolFiller;
    Ref<Image> TimeFillImage;
    Ref<GameObject> TimerBG;
    bool Gasstationstop = false;
    // The nozzle that sits in the filler while the car is fuelled.
    Ref<GameObject> pumpAnimation;
    bool Go = false;
    // Set by the wash-car models: this car comes for a wash, not for fuel.
    bool WashingCar = false;

    static constexpr int kLeavePenaltyRp = 10;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void CarOut();
    void PlayerGetOut();
    void PlayerGetIn();
    void PlayerGetInn();
    void PumpInAnimation();
    void PumpBackAnim();

    // How a visit ended; every car that arrives in its bay ends with exactly one.
    enum class Visit { Open, Served, Refused, Left };

    // The driver is out and has not yet been sent back in.
    bool IsWaiting() const { return waiting_; }
    // Arrived in its bay, and neither served, refused nor gone: the pump may take its order.
    bool AwaitsService() const { return arrived_ && outcome_ == Visit::Open; }
    Visit outcome() const { return outcome_; }
    // The nozzle is in (or the water on it): the patience stops, and a
    // driver who is not out yet no longer starts counting when he is.
    void BeginService();
    void EndVisit(Visit outcome) { outcome_ = outcome; }
    // "GasStation" for a fuel car, "GasStation2" for a wash car.
    const char* BayTag() const;

  private:
    Routine Countdown();
    // Tells the feed and the counts why the driver gave up after `waited` seconds.
    void ReportLeft(float waited) const;
    void ArriveInBay(const Collider& bay);
    // Rolls on until the whole hull stands in the bay, then stands and lets the driver out.
    void PullIn();
    // Gives the wash slot back once, however the visit ended.
    void ReleaseWashSlot();
    Ref<GameObject> WaitingBadge() const;

    bool isStopped = false;
    bool PlayerStopped = false;
    bool waiting_ = false;
    bool washSlotHeld_ = false;
    bool arrived_ = false;
    bool pullingIn_ = false;
    bool serviceStarted_ = false;
    Visit outcome_ = Visit::Open;
    // Where the car's middle stands in its bay: the middle of the bay.
    Vec3 bayStop_{0, 0, 0};
};

// Shows or hides the meshes of the player's fuel pipe, if the player has one.
void ShowPlayerPipe(bool shown);

}  // namespace rs
