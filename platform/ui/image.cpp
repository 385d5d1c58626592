#include "platform/ui/image.h"

#include <algorithm>

#include "platform/ui/ui_digest.h"

namespace rs {

void Image::setFillAmount(float amount) {
    fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0;  // NaN fails the test too
}

void Image::AddDrawSettings(UiDigest& digest) const {
    Graphic::AddDrawSettings(digest);
    // The picture's pixels are not part of the vertices: the renderer uploads a picture again
    // whenever its version changes. Its shape is, when the image keeps the picture's aspect.
    digest.Add(sprite.get());
    digest.Add(sprite ? sprite->width : 0);
    digest.Add(sprite ? sprite->height : 0);
    digest.Add(type);
    digest.Add(fillMethod);
    digest.Add(fillOrigin);
    digest.Add(fillClockwise);
    digest.Add(preserveAspect);
    digest.Add(fillAmount_);
}

}  // namespace rs
