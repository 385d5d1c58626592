#include "platform/ui/ui_draw_list.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_digest.h"

namespace rs {

namespace {

// What the groups above an object pass down to it.
struct Branch {
    float alpha = 1;
    bool raycasts = true;
};

// Takes the object's canvas groups into `branch`; false when nothing at or under the object is
// drawn (inactive, scaled flat, or under a disabled nested canvas).
bool Enter(const Transform& object, const UiLayout& layout, Branch& branch) {
    const GameObject& owner = object.gameObject();
    if (!owner.activeInHierarchy() || layout.toRoot.IsDegenerate())
        return false;
    for (const auto& component : owner.components()) {
        switch (component->uiPart()) {
            case Component::UiPart::CanvasGroup: {
                const auto& group = static_cast<const CanvasGroup&>(*component);
                if (!group.enabled())
                    continue;
                branch.alpha *= group.alpha();
                branch.raycasts = branch.raycasts && group.blocksRaycasts;
                break;
            }
            case Component::UiPart::Canvas:
                if (!static_cast<const Canvas&>(*component).enabled())
                    return false;
                break;
            default:
                break;
        }
    }
    return true;
}

// The component as a graphic that is drawn, or null.
Graphic* DrawnGraphic(Component& component) {
    if (component.uiPart() != Component::UiPart::Graphic)
        return nullptr;
    auto& graphic = static_cast<Graphic&>(component);
    return graphic.enabled() && !graphic.destroyPending() ? &graphic : nullptr;
}

void Walk(const Transform& object, const UiLayout& layout, Branch branch, std::vector<UiItem>& out,
          UiDigest& digest) {
    if (!Enter(object, layout, branch))
        return;
    for (const auto& component : object.gameObject().components()) {
        if (Graphic* graphic = DrawnGraphic(*component)) {
            UiDigest own;
            own.Add(layout.rect);
            own.Add(layout.toRoot);
            own.Add(branch.alpha);
            graphic->AddDrawSettings(own);
            out.push_back({graphic, layout, branch.alpha, branch.raycasts && graphic->raycastTarget,
                           own.value()});
            digest.Add(own.value());
        }
    }
    for (const Transform* child : object.children())
        Walk(*child, ChildLayout(layout, *child), branch, out, digest);
}

// Walk's list read from its end: the children last to first, each before the object's own
// graphics, so the first graphic found at the pixel is the one drawn on top there.
Graphic* TopmostAt(const Transform& object, const UiLayout& layout, Branch branch, Vec2 pixel) {
    // A group that lets taps through does so for everything under it.
    if (!Enter(object, layout, branch) || !branch.raycasts)
        return nullptr;
    const auto& children = object.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Graphic* hit = TopmostAt(**child, ChildLayout(layout, **child), branch, pixel))
            return hit;
    }
    // The object's graphics share its rectangle: the last one that takes taps is hit or none is.
    const auto& components = object.gameObject().components();
    for (auto component = components.rbegin(); component != components.rend(); ++component) {
        Graphic* graphic = DrawnGraphic(**component);
        if (graphic && graphic->raycastTarget)
            return layout.rect.Contains(layout.toRoot.Inverse().Apply(pixel)) ? graphic : nullptr;
    }
    return nullptr;
}

Vec2 ScreenOf(const Engine& engine) {
    return {static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight())};
}

// The enabled root canvases, lowest sortingOrder first.
std::vector<Canvas*> RootCanvases(Engine& engine, CanvasSpaces spaces) {
    std::vector<Canvas*> roots;
    CanvasRegistry* registry = engine.FindSystem<CanvasRegistry>();
    if (!registry)
        return roots;
    for (Canvas* canvas : registry->canvases()) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas())
            continue;
        bool world = canvas->renderMode == RenderMode::WorldSpace;
        if ((spaces == CanvasSpaces::ScreenOnly && world) ||
            (spaces == CanvasSpaces::WorldOnly && !world))
            continue;
        roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

}  // namespace

std::vector<UiCanvasView> CollectCanvases(Engine& engine, CanvasSpaces spaces) {
    std::vector<UiCanvasView> views;
    const Vec2 screen = ScreenOf(engine);
    for (Canvas* canvas : RootCanvases(engine, spaces)) {
        bool world = canvas->renderMode == RenderMode::WorldSpace;
        UiCanvasView view{canvas,
                          world,
                          world ? 1.0f : canvas->ScaleFactorFor(screen),
                          world ? canvas->worldMatrix() : Mat4(1),
                          CanvasRootLayout(*canvas, screen),
                          {},
                          0};
        UiDigest digest;
        Walk(canvas->transform(), view.root, {}, view.items, digest);
        view.digest = digest.value();
        views.push_back(std::move(view));
    }
    return views;
}

Graphic* TopRaycastTarget(Engine& engine, Vec2 pixel) {
    const Vec2 screen = ScreenOf(engine);
    const std::vector<Canvas*> roots = RootCanvases(engine, CanvasSpaces::ScreenOnly);
    for (auto canvas = roots.rbegin(); canvas != roots.rend(); ++canvas) {
        const UiLayout root = CanvasRootLayout(**canvas, screen);
        if (Graphic* hit = TopmostAt((*canvas)->transform(), root, {}, pixel))
            return hit;
    }
    return nullptr;
}

}  // namespace rs
