/*
 * Builds widget animations from Tweens::To by giving it a getter, a setter, a target and a
 * duration. The lambdas hold the widget by reference, so they must not run after it is gone; the
 * widget is also passed as the first argument.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace rs::Tweens {

Tween Fill(Image& image, float to, float seconds) {
    return To(
        image, [&image] { return image.fillAmount(); },
        [&image](float fill) { image.setFillAmount(fill); }, to, seconds);
}

Tween Fade(CanvasGroup& group, float to, float seconds) {
    return To(
        group, [&group] { return group.alpha(); }, [&group](float alpha) { group.setAlpha(alpha); },
        to, seconds);
}

Tween Fade(Graphic& graphic, float to, float seconds) {
    return To(
        graphic, [&graphic] { return graphic.color.a; },
        [&graphic](float alpha) { graphic.color.a = alpha; }, to, seconds);
}

Tween Recolor(Graphic& graphic, Color to, float seconds) {
    return To(
        graphic, [&graphic] { return graphic.color; },
        [&graphic](Color color) { graphic.color = color; }, to, seconds);
}

Tween MoveAnchored(RectTransform& rect, Vec2 to, float seconds) {
    // The 2D position travels as a Vec3 with z 0, which is dropped again on writing.
    return To(
        rect, [&rect] { return Vec3(rect.anchoredPosition(), 0); },
        [&rect](Vec3 position) { rect.setAnchoredPosition(Vec2(position)); }, Vec3(to, 0), seconds);
}

}  // namespace rs::Tweens
