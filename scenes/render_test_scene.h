#pragma once
// A small scene for checking the window's drawing: lit shapes of every kind
// on a floor under the sun, one with the look-at outline, a task line with a
// colour tag and a fuel gauge filled halfway. The window tests find its
// objects by name and check that each was drawn where the camera and the
// layout put it.

#include "platform/scene.h"

namespace rs {

// Object names the window tests look for.
namespace render_test {
inline constexpr const char* kCamera = "Main Camera";
inline constexpr const char* kRedBox = "RedBox";
inline constexpr const char* kGreenSphere = "GreenSphere";
inline constexpr const char* kBlueCylinder = "BlueCylinder";
inline constexpr const char* kTaskText = "TaskText";
inline constexpr const char* kGaugeBack = "GaugeBack";
inline constexpr const char* kGaugeFill = "GaugeFill";
inline constexpr const char* kMinimapCamera = "MinimapCamera";
inline constexpr const char* kSign = "Sign";
inline constexpr const char* kGuidanceLine = "GuidanceLine";
// In plain view but hidden: under an inactive parent, and with its renderer off.
inline constexpr const char* kHiddenParent = "HiddenParent";
inline constexpr const char* kHiddenBox = "HiddenBox";
inline constexpr const char* kDisabledBox = "DisabledBox";
// The sign's picture: blue top left, orange top right, white below.
inline constexpr int kSignColors[3][3] = {{40, 60, 200}, {250, 140, 20}, {255, 255, 255}};
// The guidance line's stripes.
inline constexpr int kStripeColors[2][3] = {{40, 230, 90}, {20, 60, 30}};
}  // namespace render_test

void RegisterRenderTestScene(SceneManager& scenes, int buildIndex);

}  // namespace rs
