#include "platform/ui/ui_draw_list.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace rs {

namespace {

void Walk(const Transform& object, const UiLayout& layout, float alpha, bool raycasts,
          std::vector<UiItem>& out) {
    const GameObject& owner = object.gameObject();
    if (!owner.activeInHierarchy() || layout.toRoot.IsDegenerate())
        return;
    for (const auto& component : owner.components()) {
        switch (component->uiPart()) {
            case Component::UiPart::CanvasGroup: {
                const auto& group = static_cast<const CanvasGroup&>(*component);
                if (!group.enabled())
                    continue;
                alpha *= group.alpha();
                raycasts = raycasts && group.blocksRaycasts;
                break;
            }
            case Component::UiPart::Canvas:
                if (!static_cast<const Canvas&>(*component).enabled())
                    return;
                break;
            default:
                break;
        }
    }
    for (const auto& component : owner.components()) {
        if (component->uiPart() != Component::UiPart::Graphic)
            continue;
        auto& graphic = static_cast<Graphic&>(*component);
        if (!graphic.enabled() || graphic.destroyPending())
            continue;
        out.push_back({&graphic, layout, alpha, raycasts && graphic.raycastTarget});
    }
    for (const Transform* child : object.children()) {
        Walk(*child, ChildLayout(layout, *child), alpha, raycasts, out);
    }
}

}  // namespace

std::vector<UiCanvasView> CollectCanvases(Engine& engine, CanvasSpaces spaces) {
    std::vector<UiCanvasView> views;
    CanvasRegistry* registry = engine.FindSystem<CanvasRegistry>();
    if (!registry)
        return views;
    Vec2 screen{static_cast<float>(engine.screenWidth()),
                static_cast<float>(engine.screenHeight())};
    for (Canvas* canvas : registry->canvases()) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas())
            continue;
        bool world = canvas->renderMode == RenderMode::WorldSpace;
        if (world && spaces == CanvasSpaces::ScreenOnly)
            continue;
        UiCanvasView view{canvas,
                          world,
                          world ? 1.0f : canvas->ScaleFactorFor(screen),
                          world ? canvas->worldMatrix() : Mat4(1),
                          CanvasRootLayout(*canvas, screen),
                          {}};
        Walk(canvas->transform(), view.root, 1, true, view.items);
        views.push_back(std::move(view));
    }
    std::stable_sort(views.begin(), views.end(), [](const UiCanvasView& a, const UiCanvasView& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    return views;
}

}  // namespace rs
