#pragma once
// The few widgets the ad SDK stand-in draws its advertisements with: a canvas
// of its own above the game's screens, coloured panels and labels. Only
// platform/ads uses them.

#include <string>

#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rs::ads::detail {

// Above every screen of the game. The full-screen ad covers the banners.
inline constexpr int kBannerSortingOrder = 31000;
inline constexpr int kOverlaySortingOrder = 32000;

// The screen the ad layouts are made for; the layer scales with the window.
inline constexpr Vec2 kAdReferenceScreen{1280, 720};

inline constexpr Color kAdBackdrop = Color(0.04f, 0.04f, 0.06f, 0.94f);
inline constexpr Color kAdFace = Color::FromBytes(236, 240, 246);
inline constexpr Color kAdInk = Color::FromBytes(40, 48, 64);
inline constexpr Color kAdAccent = Color::FromBytes(66, 133, 244);

// A screen-space canvas of its own, kept across scene loads.
GameObject& AdCanvas(std::string name, int sortingOrder);
// A coloured rectangle that stops taps.
Image& AdPanel(std::string name, Transform& parent, Color color);
// A label filling its parent; it lets taps through.
Text& AdLabel(std::string name, Transform& parent, std::string text, float fontSize, Color color);

}  // namespace rs::ads::detail
