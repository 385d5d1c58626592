#pragma once
// The surface-painting kit's brush: a sphere that paints the paintable model
// it is aimed at (every PaintableTexture on the target object and its
// children) while its object is active and the brush is enabled.
//
// Where the sphere is: with `reach` 0 it sits at the brush object's position.
// With a reach it is a spray: it travels along the object's forward axis, as
// far as `reach` metres, and paints where that axis first meets the model's
// surface; a spray that passes the surface within `radius` wets its edge,
// from the middle of its path through the surface's box grown by the radius.
// Solid colliders on `blockingLayers` in front of that point shadow the
// target; triggers never do.
//
// What it paints, per texel inside the sphere (see box_texels.h), on the
// `channels` it writes:
//   Replace        `color`;
//   ReplaceCustom  the texel of `texture` at the same place, times `color` —
//                  the way a dirty surface is washed back to its clean picture.

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/painting/paintable_texture.h"
#include "platform/physics/queries.h"
#include "platform/texture.h"

namespace rs {

enum class PaintBlend { Replace, ReplaceCustom };

class PaintSphere final : public Behaviour {
  public:
    PaintBlend blendMode = PaintBlend::Replace;
    Color color = Color::White();
    TexturePtr texture;  // for ReplaceCustom; without one nothing is painted
    uint8_t channels = PaintChannels::All;
    float radius = 0.5f;
    float reach = 0;
    int blockingLayers = Physics::DefaultRaycastLayers;
    // The paintable model the brush paints on; empty paints nothing.
    Ref<GameObject> target;

    void Update() override;

    // One stroke at a world point: returns how many texels changed.
    int PaintAt(const Vec3& centre);
    // Where the spray meets the target now, if it does (reach > 0).
    bool SprayPoint(Vec3& centre) const;

  private:
    Color ColourAt(const PaintableTexture& on, int x, int y) const;
};

}  // namespace rs
