#include "scenes/templates/person_body.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/time.h"
#include "scenes/templates/template_kit.h"

namespace rs {
namespace {

using templates::Part;

constexpr float kHipHeight = 0.84f;
constexpr float kShoulderHeight = 1.42f;
constexpr float kArmLength = 0.6f;

// Walking: how far legs and arms swing each way.
constexpr float kLegSwing = 28;
constexpr float kArmSwing = 22;
// How far forward the right arm goes to a shelf, and to hand over a payment.
constexpr float kPickUpReach = 80;
constexpr float kHoldOutReach = 70;
// How quickly the joints follow a change of state (a fraction per second).
constexpr float kFollow = 10;

Transform& Joint(const char* name, Transform& root, Vec3 at) {
    GameObject& joint = GameObject::Create(name, &root);
    joint.transform().setLocalPosition(at);
    return joint.transform();
}

Quat Pitch(float degrees) {
    return QuatFromEuler({degrees, 0, 0});
}

float Approach(float from, float to, float dt) {
    return from + (to - from) * std::clamp(kFollow * dt, 0.0f, 1.0f);
}

}  // namespace

PersonJoints BuildPersonBody(Transform& root, const PersonLook& look) {
    PersonJoints joints;
    for (float side : {-1.0f, 1.0f}) {
        Transform& hip =
            Joint(side < 0 ? "LeftHip" : "RightHip", root, {side * 0.09f, kHipHeight, 0});
        Part(PrimitiveType::Cylinder, side < 0 ? "LeftLeg" : "RightLeg", hip, look.trousers,
             {0, -kHipHeight * 0.5f, 0}, {0.15f, kHipHeight * 0.5f, 0.2f});
        (side < 0 ? joints.leftHip : joints.rightHip) = &hip;
    }
    Part(PrimitiveType::Capsule, "Torso", root, look.shirt, {0, 1.14f, 0}, {0.44f, 0.36f, 0.3f});
    for (float side : {-1.0f, 1.0f}) {
        Transform& shoulder = Joint(side < 0 ? "LeftShoulder" : "RightShoulder", root,
                                    {side * 0.28f, kShoulderHeight, 0});
        Part(PrimitiveType::Capsule, side < 0 ? "LeftArm" : "RightArm", shoulder, look.shirt,
             {0, -kArmLength * 0.5f, 0}, {0.1f, kArmLength * 0.5f, 0.1f});
        Part(PrimitiveType::Sphere, side < 0 ? "LeftFist" : "RightFist", shoulder, look.skin,
             {0, -kArmLength, 0}, Vec3(0.1f));
        (side < 0 ? joints.leftShoulder : joints.rightShoulder) = &shoulder;
    }
    // A little in front of the right fist, so what it holds is not inside it.
    joints.hand = &Joint("Hand", *joints.rightShoulder, {0, -kArmLength - 0.03f, 0.06f});
    Part(PrimitiveType::Sphere, "Head", root, look.skin, {0, 1.58f, 0}, {0.24f, 0.26f, 0.24f});
    // Long hair falls behind the head; short hair is a cap on top of it.
    if (look.female) {
        Part(PrimitiveType::Sphere, "Hair", root, look.hair, {0, 1.56f, -0.05f},
             {0.27f, 0.32f, 0.22f});
    } else {
        Part(PrimitiveType::Sphere, "Hair", root, look.hair, {0, 1.65f, -0.01f},
             {0.25f, 0.14f, 0.25f});
    }
    return joints;
}

void PersonPose::LateUpdate() {
    const Animator* machine = animator.get();
    if (!machine)
        return;
    const float dt = Time::deltaTime();
    float legs = 0, arms = 0, reach = 0;
    if (machine->IsInState("Walk")) {
        const float phase = 2 * std::numbers::pi_v<float> * machine->stateTime() / strideSeconds;
        legs = kLegSwing * std::sin(phase);
        arms = kArmSwing * std::sin(phase);
    } else if (machine->IsInState("Pick up")) {
        // Out to the shelf and back over the clip.
        reach = kPickUpReach * std::sin(std::numbers::pi_v<float> *
                                        std::clamp(machine->normalizedTime(), 0.0f, 1.0f));
    } else if (machine->IsInState("Pass")) {
        reach = kHoldOutReach;
    }
    legSwing_ = Approach(legSwing_, legs, dt);
    armSwing_ = Approach(armSwing_, arms, dt);
    reach_ = machine->IsInState("Pick up") ? reach : Approach(reach_, reach, dt);

    // Each leg swings against the arm on its side.
    if (Transform* hip = joints.leftHip.get())
        hip->setLocalRotation(Pitch(legSwing_));
    if (Transform* hip = joints.rightHip.get())
        hip->setLocalRotation(Pitch(-legSwing_));
    if (Transform* shoulder = joints.leftShoulder.get())
        shoulder->setLocalRotation(Pitch(-armSwing_));
    if (Transform* shoulder = joints.rightShoulder.get())
        shoulder->setLocalRotation(Pitch(armSwing_ - reach_));
}

}  // namespace rs
