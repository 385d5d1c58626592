#pragma once
// A door of the car wash: shut until the wash is bought, then swung open to
// its open angles, and open at once on every later start.

#include "platform/game_object.h"
#include "platform/math.h"

namespace rs {

class DoorOpen_Gas : public Behaviour {
  public:
    // The door made last; nothing reads it.
    static inline Ref<DoorOpen_Gas> Instance;

    static constexpr float kOpeningSeconds = 2;
    static constexpr float kOpenOnStartSeconds = 0.1f;

    // The open door's local angles, in degrees.
    Vec3 Rot{0, 0, 0};

    void Awake() override;
    void Start() override;
    // Swings the door open.
    void DoorOpens();
};

}  // namespace rs
