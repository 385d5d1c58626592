#pragma once
// The sun: a directional light shining along its object's forward axis. The
// renderer uses the first enabled light on an active object; the scene-wide
// ambient colour lives in RenderSettings.

#include "platform/color.h"
#include "platform/component.h"
#include "platform/math.h"

namespace rs {

enum class LightType { Directional };

class Light final : public Component {
  public:
    Light();

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    bool shadows = true;
    bool enabled = true;

    bool isShining() const;
    // The direction the light travels, in world space.
    Vec3 direction() const;

    // The light the renderer uses, or nullptr when none shines.
    static Light* Sun();
};

}  // namespace rs
