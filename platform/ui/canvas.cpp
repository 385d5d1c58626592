/*
 * Works out how many pixels one canvas unit covers and keeps the engine's list of canvases. A
 * canvas joins the registry in its constructor and is dropped lazily, when the list is next read
 * after it is gone. The scale comes from an enabled CanvasScaler; without one, or in world space,
 * it is 1.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/event_system.h"

namespace rs {

Canvas::Canvas() {
    Engine& engine = Engine::Current();
    engine.System<CanvasRegistry>().Add(*this);
    // Any scene with a canvas answers taps, with no extra object to remember.
    engine.System<EventSystem>();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (component->uiPart() == UiPart::Canvas)
                return false;
        }
    }
    return true;
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled() || renderMode == RenderMode::WorldSpace)
        return 1;
    return scaler->ScaleFactorFor(screen);
}

float Canvas::scaleFactor() const {
    const Engine& engine = Engine::Current();
    return ScaleFactorFor(
        {static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight())});
}

Mat4 Canvas::worldMatrix() const {
    return transform().localToWorldMatrix();
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    // std::clamp lets NaN through, so it is turned into 0 first.
    match_ = std::isnan(match) ? 0 : std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0) {
        // A zero size would divide by zero or feed log2 a zero ratio.
        return 1;
    }
    float byWidth = screen.x / referenceResolution.x;
    float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // For 1600x600 over a reference of 800x600 the logs are 1 and 0; a match of 0.5 gives 0.5, so
    // the scale is about 1.41.
    float logScale = std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * match_;
    return std::exp2(logScale);
}

std::vector<Canvas*> CanvasRegistry::canvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& ref) { return !ref; });
    std::vector<Canvas*> live;
    live.reserve(canvases_.size());
    for (const Ref<Canvas>& ref : canvases_) {
        // A canvas waiting to be destroyed stays registered but is not handed out.
        if (!ref->destroyPending())
            live.push_back(ref.get());
    }
    return live;
}

}  // namespace rs
