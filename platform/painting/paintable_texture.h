#pragma once
// A picture that brushes can paint, on a box or quad mesh: the painting kit's
// canvas. It sits on an object with a MeshRenderer of one of those shapes.
// Objects made of several such faces (a car's body, a quad per side) are one
// paintable model: brushes and counters aimed at the model's root object
// work on every paintable texture on it and its children.
//
// When it is activated (at its Start, or at the first use by a brush or a
// counter, whichever comes first) it copies the picture the renderer's
// material shows then, at `width` x `height`, and gives the renderer a
// material of its own with the copy: the material's picture, and the
// material itself, are often shared (every face of a dirty car starts from
// one), so they must never be painted in place. A material with no picture
// gets a white one (the material's colour still tints it). The copy keeps a
// snapshot of how it started, which counters compare against.
//
// Painting changes texels in memory and touches the picture's version once
// per stroke that changed something, so the renderer uploads it again only then.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace rs {

class GameObject;

// Which colour channels a brush writes.
namespace PaintChannels {
inline constexpr uint8_t Red = 1, Green = 2, Blue = 4, Alpha = 8;
inline constexpr uint8_t All = Red | Green | Blue | Alpha;
}  // namespace PaintChannels

// A picture with its pixels all there, which brushes and counters can read.
inline bool HoldsPixels(const TexturePtr& picture) {
    return picture && picture->width > 0 && picture->height > 0 &&
           picture->rgba.size() >= static_cast<size_t>(picture->width) * picture->height * 4;
}

class PaintableTexture final : public Behaviour {
  public:
    static constexpr int kDefaultSize = 64;

    // The size of the painted copy; read when it is activated.
    int width = kDefaultSize;
    int height = kDefaultSize;

    void Start() override;

    // Takes the copy now if it was not taken yet. Returns false (and says why,
    // once) when there is nothing to paint on: no MeshRenderer, or a shape
    // other than a box or a quad.
    bool Activate();
    bool isActive() const { return texture_ != nullptr; }

    // The painted copy and the snapshot of how it started (empty until activated).
    const TexturePtr& texture() const { return texture_; }
    const TexturePtr& original() const { return original_; }

    // The box the painted surface fills, in the world: centre, rotation, half size.
    void SurfaceBox(Vec3& centre, Quat& rotation, Vec3& half) const;

    // Writes `colourAt(x, y)` on the `channels` of every texel whose spot on
    // the surface lies within `radius` of the world point `centre`. Returns how
    // many texels changed.
    int PaintSphere(const Vec3& centre, float radius, uint8_t channels,
                    const std::function<Color(int x, int y)>& colourAt);

  private:
    TexturePtr texture_;
    TexturePtr original_;
    bool refused_ = false;  // said once why this object cannot be painted
};

// The paintable textures of the model rooted at `model`: on it and its
// children, hidden ones included (a face may be out of sight and still dirty).
std::vector<PaintableTexture*> PaintableTexturesOf(const GameObject& model);

}  // namespace rs
