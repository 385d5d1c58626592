#pragma once
// On every wash car: the car arrives dirty. When it is made, its body shows
// the car wash's dirty picture in place of its own colour.

#include <memory>

#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/graphics/material.h"
#include "platform/texture.h"

namespace rs {

class CarWash_Gas : public Behaviour {
  public:
    // The body's material (the body's renderer draws this shared one).
    std::shared_ptr<Material> CarMaterial;
    // The material's colour before the dirt went on.
    Color color = Color::White();
    TexturePtr OrignalTexture;  // kept for the layout; no logic reads it
    bool WashDone = false;      // kept for the layout; no logic reads it

    void Awake() override;
};

}  // namespace rs
