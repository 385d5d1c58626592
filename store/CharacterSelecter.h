#pragma once
// A shopper's look. The shopper carries several body models; when it starts,
// one of them is drawn, shown and kept with its animation parameters and the
// hand point it holds goods and payments in, and the others are hidden.

#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine.h"

namespace rs {

class CharacterSelecter : public Behaviour {
  public:
    // The body models, all children of the shopper.
    std::vector<Ref<GameObject>> characters;
    // One hand point per body model, in the same order.
    std::vector<Ref<Transform>> hands;
    // The chosen body's animation parameters ("walkin", "Pick up", "Pass").
    Ref<Animator> animator;
    Ref<Transform> hand;

    void Start() override;

    // The body drawn at start; nullptr before and when the shopper has none.
    GameObject* character() const { return chosen_.get(); }

  private:
    Ref<GameObject> chosen_;
};

}  // namespace rs
