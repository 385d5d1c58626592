/*
 * Works out the rectangle and the map to root space of interface objects. ComputeLayout climbs to
 * the root canvas, takes its layout from CanvasRootLayout, then applies ChildLayout once per level
 * on the way back down. Each rectangle is relative to its object's pivot, and the pivot's place in
 * the parent goes into the map's offset.
 */
#include "platform/ui/ui_layout.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace rs {

namespace {

Vec2 ScreenSize() {
    const Engine& engine = Engine::Current();
    return {static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight())};
}

// Puts the pivot at the origin: size (100, 40) with pivot (0.5, 0) spans x from -50 to 50 and y
// from 0 to 40.
Rect AroundPivot(Vec2 size, Vec2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

}  // namespace

Affine2 PlanarLinear(const Transform& transform) {
    glm::mat3 m = glm::mat3_cast(transform.localRotation());
    Vec3 scale = transform.localScale();
    // The matrix columns are the turned axes. Dropping z foreshortens them, so a turn of 60
    // degrees about y halves the width.
    return {Vec2(m[0]) * scale.x, Vec2(m[1]) * scale.y, {0, 0}};
}

UiLayout CanvasRootLayout(const Canvas& canvas, Vec2 screen) {
    const RectTransform* rt = canvas.GetComponent<RectTransform>();
    Vec2 pivot = rt ? rt->pivot() : Vec2(0.5f);
    if (canvas.renderMode == RenderMode::WorldSpace) {
        Vec2 size = rt ? rt->sizeDelta() : Vec2(100);
        return {AroundPivot(size, pivot), Affine2{}};
    }
    float scale = canvas.ScaleFactorFor(screen);
    Vec2 size = screen / scale;
    // The offset brings the bottom left corner to pixel 0. On a 1920 pixel wide screen at scale 2
    // the canvas is 960 units wide.
    return {AroundPivot(size, pivot), Affine2{{scale, 0}, {0, scale}, pivot * screen}};
}

UiLayout ChildLayout(const UiLayout& parent, const Transform& child) {
    Affine2 local = PlanarLinear(child);
    Vec2 nudge(child.localPosition());
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) {
        local.offset = nudge;
        return {parent.rect, parent.toRoot * local};
    }
    Vec2 lowAnchor = parent.rect.At(rt->anchorMin());
    Vec2 highAnchor = parent.rect.At(rt->anchorMax());
    // sizeDelta adds to the span between the anchors: anchors 0 and 1 in a 400 unit parent with a
    // sizeDelta of -20 give 380.
    Vec2 size = highAnchor - lowAnchor + rt->sizeDelta();
    local.offset =
        lowAnchor + (highAnchor - lowAnchor) * rt->pivot() + rt->anchoredPosition() + nudge;
    return {AroundPivot(size, rt->pivot()), parent.toRoot * local};
}

Canvas* RootCanvasOf(const Transform& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object; t; t = t->parent()) {
        // Does not stop at the first canvas found, so the highest one wins.
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>())
            root = canvas;
    }
    return root;
}

UiLayout ComputeLayout(const Transform& object) {
    const Canvas* canvas = object.gameObject().GetComponent<Canvas>();
    if (canvas && canvas->isRootCanvas())
        return CanvasRootLayout(*canvas, ScreenSize());
    if (const Transform* parent = object.parent())
        return ChildLayout(ComputeLayout(*parent), object);
    Vec2 screen = ScreenSize();
    return ChildLayout({{0, 0, screen.x, screen.y}, Affine2{}}, object);
}

}  // namespace rs
