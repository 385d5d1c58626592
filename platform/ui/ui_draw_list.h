#pragma once
// What the canvases show this frame, in drawing order: one walk of each
// canvas tree that settles visibility, layout and opacity. The renderer draws
// the list front to back; the hit test reads it back to front, so a widget
// that draws on top is the one that takes the tap.

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/ui/ui_layout.h"

namespace rs {

class Canvas;
class Engine;
class Graphic;

struct UiItem {
    Graphic* graphic;
    UiLayout layout;
    // Product of the canvas groups' alpha above it (its own colour not included).
    float groupAlpha;
    // Takes taps: a raycast target under no group that lets taps through.
    bool raycastable;
    // Of everything its vertices are made from: layout, group alpha, draw settings.
    uint64_t digest;
};

struct UiCanvasView {
    Canvas* canvas;
    bool worldSpace;
    // Pixels per canvas unit (1 for a world-space canvas).
    float scaleFactor;
    // Canvas units to world space, for a world-space canvas.
    Mat4 world;
    UiLayout root;
    // Parents before children, siblings in order.
    std::vector<UiItem> items;
    // Of the items' digests in their order. The same digest on another frame means the same
    // vertices in canvas units (a world-space canvas that moves keeps them: its world matrix is
    // applied as it is drawn).
    uint64_t digest;
};

enum class CanvasSpaces { All, ScreenOnly, WorldOnly };

// The enabled root canvases of the engine in those spaces, lowest sortingOrder
// first. Skips objects inactive in the hierarchy, disabled graphics, and
// branches scaled flat.
std::vector<UiCanvasView> CollectCanvases(Engine& engine, CanvasSpaces spaces = CanvasSpaces::All);

// The graphic that takes a tap at a pixel (bottom-left origin): of the items
// CollectCanvases lists for the screen's canvases, the first from the back that
// is raycastable and holds the pixel. Found without listing the rest: the
// canvases over the cars' and customers' heads take no taps, and what lies
// under the hit is not laid out. Null over no such graphic.
Graphic* TopRaycastTarget(Engine& engine, Vec2 pixel);

}  // namespace rs
