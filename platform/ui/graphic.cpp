/*
 * Supplies what graphics share: the tinted colour, the settings that feed the canvas's digest, and
 * lookups of the rectangle and root canvas.
 */
#include "platform/ui/graphic.h"

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_digest.h"
#include "platform/ui/ui_layout.h"

namespace rs {

Color Graphic::drawColor() const {
    // A tint with alpha 0 hides the graphic whatever its colour.
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a};
}

void Graphic::AddDrawSettings(UiDigest& digest) const {
    digest.Add(color);
    digest.Add(stateTint_);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return RootCanvasOf(transform());
}

}  // namespace rs
