#pragma once
// The surface-painting kit's change counter: how much of a paintable model
// (every PaintableTexture on the counter's object and its children) differs
// from a reference picture — on a dirty car, how much has been washed.
//
// A texel counts as changed when one of its channels differs from the
// reference's texel at the same place by more than `threshold` (0 to 1). The
// reference is resampled to each painted picture's size, nearest texel.
// Without one (or with one that holds no pixels), each picture's own
// starting picture is its reference, so the counter measures what has been
// painted since the pictures were activated. Every texel of the model counts
// once, so a larger picture weighs more. The count is taken again only when
// a picture or the reference has changed.

#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/painting/paintable_texture.h"
#include "platform/texture.h"

namespace rs {

class ChangeCounter final : public Component {
  public:
    TexturePtr reference;
    float threshold = 0.05f;

    // Texels in the model's pictures, and those changed; 0 while there are none.
    int total();
    int changed();
    // changed / total, 0 while there are no pictures.
    float ratio();

  private:
    void Recount();
    int CountChanged(const Texture& picture, const Texture& against) const;

    // What the last count was taken of: each picture with its version (held,
    // so a new picture is never taken for an old one), then the reference.
    std::vector<std::pair<TexturePtr, uint64_t>> counted_;
    float countedThreshold_ = -1;
    int total_ = 0;
    int changed_ = 0;
};

}  // namespace rs
