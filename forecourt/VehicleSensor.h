#pragma once
// A trigger ahead of a car or the fuel truck that hands what it meets to the
// vehicle's own trigger rules.
//
// A vehicle looks ahead twice. Its stop sensor reaches just past the bumper,
// so the hull rolls into a service bay (or the truck's valve up to the tank's
// filler) before it stands. Its look-ahead reaches as far as the vehicle needs
// to brake from full speed, so it stands before it touches a car or the player
// in its way.

#include "platform/behaviour.h"

namespace rs {

class VehicleSensor final : public Behaviour {
  public:
    enum class Watch {
        Stops,      // bays, the truck's stopping place, the end of the route
        Obstacles,  // other cars and the player
    };

    // The behaviour on the vehicle whose trigger rules hear this sensor.
    Ref<Behaviour> vehicle;
    Watch watch = Watch::Stops;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    // The vehicle, while it is there to hear `other`; null otherwise.
    Behaviour* Hearer(const Collider& other) const;
};

}  // namespace rs
