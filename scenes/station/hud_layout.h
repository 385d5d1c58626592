#pragma once
// What the station's screens share so they read as one: the HUD's palette,
// and the places of the action buttons at the bottom right, where a thumb
// rests on a landscape phone.

#include "platform/color.h"
#include "platform/math.h"
#include "scenes/station/ui_kit.h"

namespace rs::station::hud {

// Each read-out has its own colour so a glance tells them apart on a bright forecourt.
inline constexpr Color kPanel{0.07f, 0.09f, 0.14f, 0.82f};
inline constexpr Color kGaugeBack{0.02f, 0.03f, 0.05f, 0.9f};
inline constexpr Color kBlue{0.35f, 0.68f, 1.0f, 1};
inline constexpr Color kDim{0, 0, 0, 0.6f};
inline constexpr Color kWhite = Color::White();
inline constexpr Vec2 kTopLeft{0, 1};

inline constexpr Vec2 kButtonSize{180, 76};
inline constexpr float kRightMargin = 40;
inline constexpr float kColumnStep = 192;
inline constexpr float kBottomRow = 250;
inline constexpr float kRowStep = 86;

// An action button's place: columns leftwards from the right edge, rows upwards.
inline Place ButtonSlot(int column, int row = 0) {
    return {{1, 0},
            {-kRightMargin - column * kColumnStep, kBottomRow + row * kRowStep},
            kButtonSize,
            {1, 0}};
}

}  // namespace rs::station::hud
