#pragma once
// Where everything on the station's HUD goes, so the screens read as one and
// nothing covers anything else: the HUD's palette; the compact column top
// left (pause, coins, RP and level, the three gauges with their alarm
// badges, and in the store the store's panel under them); the task line top
// centre with the warning line and the leavers' feed under it; the waiting
// badges on the right under the minimap; the action buttons bottom right,
// where a thumb rests on a landscape phone, under the waiting badges on a
// 16:9 and a 20:9 screen alike. Sizes are in the 1280 x 720 reference units.

#include "platform/color.h"
#include "platform/math.h"
#include "scenes/station/ui_kit.h"

namespace rs::station::hud {

// Each read-out has its own colour so a glance tells them apart on a bright forecourt.
inline constexpr Color kPanel{0.07f, 0.09f, 0.14f, 0.82f};
inline constexpr Color kGaugeBack{0.02f, 0.03f, 0.05f, 0.9f};
inline constexpr Color kBlue{0.35f, 0.68f, 1.0f, 1};
inline constexpr Color kDim{0, 0, 0, 0.6f};
// Behind a full screen (the order boards, the licences): opaque, so neither
// the HUD nor the task line reads through it.
inline constexpr Color kBackdrop{0.03f, 0.04f, 0.07f, 1};
inline constexpr Color kBoardFace{0.08f, 0.1f, 0.15f, 1};
inline constexpr Color kWhite = Color::White();
inline constexpr Vec2 kTopLeft{0, 1};

// The compact column.
inline constexpr float kHudMargin = 16;
inline constexpr float kGaugesTop = 120;
inline constexpr Vec2 kGaugeRow{210, 34};
inline constexpr float kGaugeStep = 40;
inline constexpr Vec2 kAlarmBadge{60, 26};
// The store's panel, shown in the store under the gauges, and its stock button under it.
inline constexpr float kStorePanelTop = kGaugesTop + 3 * kGaugeStep + 6;
inline constexpr Vec2 kStorePanel{210, 128};
inline constexpr float kStoreStockTop = kStorePanelTop + kStorePanel.y + 6;

// Top centre: the task line's band, the warning line under it, and under
// both the strip kept for the feed of why visitors left.
inline constexpr Place kTaskLine{{0.5f, 1}, {70, -12}, {760, 72}, {0.5f, 1}};
inline constexpr Place kWarningLine{{0.5f, 1}, {70, -88}, {760, 34}, {0.5f, 1}};
inline constexpr Place kLeaveFeed{{0.5f, 1}, {70, -180}, {560, 36}, {0.5f, 1}};

// The waiting badges, under the minimap on the right.
inline constexpr Vec2 kWaitingBadge{230, 40};
inline Place WaitingBadgePlace(int index) {
    return {{1, 1}, {-kHudMargin, -(172 + index * 46.0f)}, kWaitingBadge, {1, 1}};
}

// The action buttons: a block of three columns and two rows bottom right,
// above the basket and scanner buttons.
inline constexpr Vec2 kButtonSize{170, 64};
inline constexpr float kRightMargin = 24;
inline constexpr float kColumnStep = 180;
inline constexpr float kBottomRow = 112;
inline constexpr float kRowStep = 72;

// An action button's place: columns leftwards from the right edge, rows upwards.
inline Place ButtonSlot(int column, int row = 0) {
    return {{1, 0},
            {-kRightMargin - column * kColumnStep, kBottomRow + row * kRowStep},
            kButtonSize,
            {1, 0}};
}

// The row under the action buttons: the basket and the scanner on the right.
inline Place BottomRightKey(int column) {
    return {{1, 0}, {-kRightMargin - column * 126.0f, 24}, {116, 76}, {1, 0}};
}

}  // namespace rs::station::hud
