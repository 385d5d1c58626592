#pragma once
// On every wash car: points the water spray's brush and the wash gauge at
// this car's body when the car is made, so spraying puts the clean picture
// back and the gauge shows how much of the body is clean.

#include "platform/game_object.h"
#include "platform/texture.h"

namespace rs {

class AnimalBody : public Behaviour {
  public:
    // The car body: a paintable model (its faces carry the painting kit's
    // paintable textures) with the kit's change counter.
    Ref<GameObject> Body;
    // The clean body picture the water brings back.
    TexturePtr OrignalTexture;
    // The gauge shows the unchanged share instead.
    bool Inverse = false;

    void Awake() override;
};

}  // namespace rs
