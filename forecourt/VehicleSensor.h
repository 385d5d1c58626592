#pragma once
// A trigger ahead of a car or the fuel truck that hands what it meets to the
// vehicle's own trigger rules.
//
// A vehicle looks ahead twice. Its stop sensor reaches just past the bumper,
// so the hull rolls into a service bay (or the truck's valve up to the tank's
// filler) before it stands. Its look-ahead reaches as far as the vehicle needs
// to brake from full speed, so it stands before it touches a car or the player
// in its way.
//
// Where the road bends, the look-ahead box points off the road, past a player
// standing on the lane the vehicle is about to sweep. A look-ahead given a
// road reach therefore also follows the vehicle's route that far from the
// bumper, and the player standing on it counts as met: the vehicle hears the
// player arrive when either the box or the road first sees them, and leave
// when neither does.

#include "platform/behaviour.h"

namespace rs {

class Collider;

class VehicleSensor final : public Behaviour {
  public:
    enum class Watch {
        Stops,      // bays, the truck's stopping place, the end of the route
        Obstacles,  // other cars and the player
    };

    // The behaviour on the vehicle whose trigger rules hear this sensor.
    Ref<Behaviour> vehicle;
    Watch watch = Watch::Stops;
    // Metres of the route ahead of the bumper watched for the player, as wide
    // as the sensor's box; 0 watches the box alone.
    float roadReach = 0;

    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    // The vehicle, while it is there to hear `other`; null otherwise.
    Behaviour* Hearer(const Collider& other) const;
    // The player stands on the vehicle's route within the road reach.
    bool PlayerOnRoadAhead(const Collider& player) const;
    // The box or the road saw the player come or go: tells the vehicle when
    // that changes whether the player is met at all.
    void PlayerSeen(Collider& player, bool byBox, bool seen);

    bool boxSeesPlayer_ = false;
    bool roadSeesPlayer_ = false;
};

}  // namespace rs
