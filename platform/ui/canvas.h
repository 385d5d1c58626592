#pragma once
// A canvas is the root of a tree of widgets. A screen-space canvas covers the
// window, sized in canvas units (pixels divided by its scale factor); a
// world-space canvas is a flat panel placed in the 3D world by its object's
// transform (a patience gauge over a car), sized by its own RectTransform in
// the object's local units.
//
// Canvases draw in sortingOrder (higher on top; equal orders in the order
// they were made). A disabled canvas draws nothing and takes no taps. A
// Canvas below another Canvas is part of that one's drawing; disabling it
// still hides its branch.

#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/object.h"

namespace rs {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour {
  public:
    Canvas();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // No Canvas above it in the hierarchy.
    bool isRootCanvas() const;
    // Pixels per canvas unit on a screen of this size (from the CanvasScaler, 1 without one).
    float ScaleFactorFor(Vec2 screen) const;
    // Same, on the current engine's screen.
    float scaleFactor() const;
    // For a world-space canvas: canvas units to world space.
    Mat4 worldMatrix() const;

    UiPart uiPart() const final { return UiPart::Canvas; }
};

// Scales a screen-space canvas with the window so a layout made for one
// resolution fits others.
class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // Used by ConstantPixelSize.
    float constantScaleFactor = 1;
    // Used by ScaleWithScreenSize.
    Vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height; between, a blend on a log scale so
    // a screen twice as wide and half as tall stays at 1 for a match of 0.5.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);

    float ScaleFactorFor(Vec2 screen) const;

  private:
    float match_ = 0;
};

// Every canvas of the running engine, in the order they were made.
class CanvasRegistry : public EngineSystem {
  public:
    void Add(Canvas& canvas) { canvases_.emplace_back(&canvas); }
    // Live canvases only; forgets the destroyed ones.
    std::vector<Canvas*> canvases();

  private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace rs
