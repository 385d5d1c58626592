/*
 * Moves a customer's driver through getting out, standing, getting in and driving off. Each step
 * after the first clears the animator flag of the one before and sets its own, so the steps must
 * come in that order. Standing gives the driver a collider and a body, and sitting down takes them
 * away.
 */
#include "forecourt/CarInOut_Gas.h"

#include "forecourt/CarManager_Gas.h"
#include "forecourt/GasStationManager_Gas.h"
#include "frame/instance_rules.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween.h"
#include "platform/vehicle/route_follower.h"

namespace rs {
namespace {

constexpr float kSeatSeconds = 0.1f;

void SetAnimBool(const Ref<Animator>& anim, std::string_view name, bool value) {
    if (anim)
        anim->SetBool(name, value);
}

}  // namespace

void CarInOut_Gas::Awake() {
    RegisterOverwrite(Instance, *this);
    Anim = GetComponent<Animator>();
}

void CarInOut_Gas::CarOut() {
    SetAnimBool(Anim, "CarOut", true);
}

// The angle is a target, not a step, so closing with 0 works from wherever the door has got to.
void CarInOut_Gas::SetDoorAngle(float yaw) {
    if (CarDoor)
        Tweens::RotateLocal(CarDoor->transform(), {0, yaw, 0}, kDoorSeconds);
}

void CarInOut_Gas::CarDoorOpen() {
    SetDoorAngle(kDoorOpenAngle);
}

void CarInOut_Gas::CarDoorClose() {
    SetDoorAngle(0);
}

void CarInOut_Gas::Idle() {
    SetAnimBool(Anim, "CarOut", false);
    SetAnimBool(Anim, "Idle", true);
    if (auto* capsule = GetComponent<CapsuleCollider>())
        capsule->setEnabled(true);
    // Adds a body only when there is none, so a repeated call does not stack a second one. Frozen
    // rotation keeps physics from tipping the driver over.
    if (!GetComponent<Rigidbody>()) {
        auto& body = gameObject().AddComponent<Rigidbody>();
        body.constraints = RigidbodyConstraints::FreezeRotation;
    }
    Tweens::Rotate(transform(), {0, kStandingYaw, 0}, kSeatSeconds);
}

void CarInOut_Gas::SitDown() {
    SetAnimBool(Anim, "Idle", false);
    SetAnimBool(Anim, "CarIn", true);
    if (auto* capsule = GetComponent<CapsuleCollider>())
        capsule->setEnabled(false);
    if (auto* body = GetComponent<Rigidbody>())
        Destroy(*body);
}

void CarInOut_Gas::CarIn() {
    SitDown();
    // The pump is handed the car this driver belongs to, found among the parents; CarInn leaves
    // this out.
    if (GasStationManager_Gas* pump = GasStationManager_Gas::instance.get())
        pump->CarGo = gameObject().GetComponentInParent<CarManager_Gas>();
}

void CarInOut_Gas::CarInn() {
    SitDown();
}

void CarInOut_Gas::Drive() {
    DealDone = true;
    SetAnimBool(Anim, "CarIn", false);
    SetAnimBool(Anim, "Drive", true);
    // The driver rides as a child of the car, so the route follower is looked for on the parent.
    if (Transform* car = transform().parent()) {
        if (auto* ai = car->gameObject().GetComponent<RouteFollower>())
            ai->mode = RouteMode::Drive;
    }
    if (DrivePos) {
        Tweens::Move(transform(), DrivePos->position(), kSeatSeconds);
        Tweens::Rotate(transform(), EulerFromQuat(DrivePos->rotation()), kSeatSeconds);
    }
}

}  // namespace rs
