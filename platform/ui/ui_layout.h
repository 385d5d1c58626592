#pragma once
// Where each user-interface object lands: its own rectangle and the map from
// its units to its root canvas's space. One step per level of the hierarchy,
// shared by the hit test, the renderer and RectTransform's queries so they can
// never disagree.

#include "platform/math.h"
#include "platform/ui/ui_geometry.h"

namespace rs {

class Canvas;
class Transform;

struct UiLayout {
    Rect rect;       // in the object's own units, relative to its pivot
    Affine2 toRoot;  // own units -> root canvas space (pixels for a screen-space canvas)
};

// The layout of a root canvas's own object on a screen of `screen` pixels.
UiLayout CanvasRootLayout(const Canvas& canvas, Vec2 screen);
// The layout of `child` inside its parent's layout. An object without a
// RectTransform takes its parent's rectangle (with its own scale and turn).
UiLayout ChildLayout(const UiLayout& parent, const Transform& child);
// The layout of any object, walking up to its root canvas. An object under
// no canvas is laid out in a screen-sized rectangle at scale 1.
UiLayout ComputeLayout(const Transform& object);

// The canvas an object is drawn with: the highest Canvas at or above it.
Canvas* RootCanvasOf(const Transform& object);
// The scale and turn of a Transform as seen from the front (z dropped).
Affine2 PlanarLinear(const Transform& transform);

}  // namespace rs
