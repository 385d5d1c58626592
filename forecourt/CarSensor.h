#pragma once
// A trigger ahead of a car that hands what it meets to the car's rules.
//
// A car looks ahead twice. Its stop sensor reaches just past the bumper, so the
// car rolls its whole hull into a service bay before it stands. Its look-ahead
// reaches as far as the car needs to brake from full speed, so it stands
// before it touches a car or the player in its way.

#include "forecourt/CarManager_Gas.h"
#include "platform/behaviour.h"

namespace rs {

class CarSensor final : public Behaviour {
  public:
    enum class Watch {
        Stops,      // the bays and the end of the route
        Obstacles,  // other cars and the player
    };

    Ref<CarManager_Gas> car;
    Watch watch = Watch::Stops;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    bool Watches(const Collider& other) const;
};

}  // namespace rs
