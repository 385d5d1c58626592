#pragma once
// Value animations for widgets, on top of the generic Tweens::To:
//
//   Tweens::Fill(patienceGauge, 0, 30);          // empties over 30 s
//   Tweens::Fade(bannerGroup, 0, 0.5f);          // the whole banner fades out
//   Tweens::MoveAnchored(panel, {0, -400}, 0.3f).SetEase(Ease::OutBack);
//
// Each dies with its widget, like every tween.

#include "platform/color.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace rs {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace Tweens {

// An image's fill amount.
Tween Fill(Image& image, float to, float seconds);
// A group's opacity (and so that of everything under it).
Tween Fade(CanvasGroup& group, float to, float seconds);
// One graphic's colour alpha.
Tween Fade(Graphic& graphic, float to, float seconds);
// One graphic's whole colour.
Tween Recolor(Graphic& graphic, Color to, float seconds);
// A widget's anchored position.
Tween MoveAnchored(RectTransform& rect, Vec2 to, float seconds);

}  // namespace Tweens
}  // namespace rs
