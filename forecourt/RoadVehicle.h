#pragma once
// What a customer car and the fuel truck share: both are driven along their
// route by a route follower in one of two modes, and both stand silent while
// they hold.

#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/vehicle/route_follower.h"

namespace rs {

class RoadVehicle : public Behaviour {
  protected:
    // The engine sound, taken from the vehicle's own object in Awake.
    Ref<AudioSource> AD;

    void Awake() override { AD = GetComponent<AudioSource>(); }

    void SetAi(RouteMode mode) {
        if (auto* ai = GetComponent<RouteFollower>())
            ai->mode = mode;
    }
    void SetEngineSound(bool on) {
        if (AD)
            AD->setEnabled(on);
    }
    // Stands still with the engine off, or drives on with it running.
    void Halt() {
        SetAi(RouteMode::Hold);
        SetEngineSound(false);
    }
    void Release() {
        SetAi(RouteMode::Drive);
        SetEngineSound(true);
    }
};

}  // namespace rs
