#pragma once
// The fuel truck that delivers an order of fuel to the station's tank. It
// sits on the truck's root object, beside the route follower and the engine
// sound, and drives itself from the order to the tank's filler, where it
// waits for the player to open the tap. The pump runs the delivery; two
// seconds after it is credited the truck drives on, and it is removed at the
// end of its route.
//
// What the truck's sensors ahead meet reaches its trigger rules through them
// (VehicleSensor): the short one meets its stopping place ("GasStation") and
// the end of the route ("EndPos"), the long one the player.

#include "forecourt/RoadVehicle.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/vehicle/route_follower.h"

namespace rs {

class GasTruckManager_Gas : public RoadVehicle {
  public:
    static constexpr float kDepartureSeconds = 2;
    // The computer's button that the truck leaving the road makes usable again.
    static constexpr int kReleasedButton = 4;

    // The truck's own hose and its handle: models only.
    Ref<GameObject> Pipe;
    Ref<GameObject> PipeHandle;
    bool GasFillingDone = false;  // no logic reads it
    // From the arrival at the tank until the truck drives off: the player
    // walking round it meanwhile does not set it moving.
    bool GasFillingStart = false;

    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The tap is open: the delivery starts.
    void StartFilling();
    // The delivery is credited: the truck drives on.
    void FillComplete();

    bool HasReachedTank() const { return Reach; }

  private:
    void ArriveAtTank();
    void LeaveTheRoad();

    bool Reach = false;
    // The tap was opened for this truck: it delivers once.
    bool unloading_ = false;
};

}  // namespace rs
