#pragma once
// A person built from primitives, for the forecourt's walk-in customers and
// the store's shoppers: two legs, a body, two arms and a head with its hair.
// The limbs hang from unscaled joints at the hips and shoulders, so they can
// swing, and the right arm ends in a hand point that holds what the person
// carries at its own scale.
//
// PersonPose moves those joints after the person's animator: legs and arms
// swing in the state "Walk", the right arm reaches forward and back in
// "Pick up" and is held out in "Pass". The animator only runs the machine;
// this is what a player sees of it.

#include "platform/animation/animator.h"
#include "platform/color.h"
#include "platform/game_object.h"

namespace rs {

struct PersonLook {
    bool female = false;
    Color shirt;
    Color trousers;
    Color skin;
    Color hair;
};

struct PersonJoints {
    Ref<Transform> leftHip;
    Ref<Transform> rightHip;
    Ref<Transform> leftShoulder;
    Ref<Transform> rightShoulder;
    // At the end of the right arm, unscaled: what the person holds is made here.
    Ref<Transform> hand;
};

// The person's parts under `root`, standing on its origin and facing +z.
PersonJoints BuildPersonBody(Transform& root, const PersonLook& look);

class PersonPose final : public Behaviour {
  public:
    PersonJoints joints;
    Ref<Animator> animator;
    // Seconds of one walking stride (left and right foot).
    float strideSeconds = 1.0f;

    void LateUpdate() override;

  private:
    // Joint angles in degrees about the joints' x axes; negative swings forward.
    float legSwing_ = 0;
    float armSwing_ = 0;
    float reach_ = 0;
};

}  // namespace rs
