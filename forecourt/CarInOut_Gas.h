#pragma once
// The driver of a customer car: the get-out and get-in animation steps, the
// door, and handing the car back to its driving when the driver is seated.

#include "platform/animation/animator.h"
#include "platform/game_object.h"

namespace rs {

class CarInOut_Gas : public Behaviour {
  public:
    // The newest driver; nothing reads it.
    static inline Ref<CarInOut_Gas> Instance;

    // The driver's door, swung about its own up axis.
    Ref<GameObject> CarDoor;
    // The seat the driver is put back on when the car drives off.
    Ref<Transform> DrivePos;
    // Set on arrival in the bay and again when driving off: one service per visit.
    bool DealDone = false;

    static constexpr float kDoorOpenAngle = 60;
    static constexpr float kDoorSeconds = 0.5f;
    static constexpr float kStandingYaw = -90;

    void Awake() override;

    void CarOut();
    void CarDoorOpen();
    void CarDoorClose();
    // The get-out clip has ended: the driver stands beside the car.
    void Idle();
    // Back in after a fuel visit; tells the pump the car may leave its bay.
    void CarIn();
    // Back in after a wash; the pump is not concerned.
    void CarInn();
    // The get-in clip has ended: the car drives on.
    void Drive();

  private:
    void SitDown();
    void SetDoorAngle(float yaw);

    Ref<Animator> Anim;
};

}  // namespace rs
