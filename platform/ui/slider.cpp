/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Every
 * change of value, from code or from dragging, passes through Set, which cleans it, updates the
 * visuals and then tells the handlers. Dragging converts the pixel to a fraction of the bar first.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace rs {

void Slider::SetRange(float min, float max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    // Runs the current value through the new limits; handlers hear of it if that changes it.
    Set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::setValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::setNormalizedValue(float normalized) {
    setValue(min_ + (max_ - min_) * (std::isnan(normalized) ? 0 : normalized));
}

void Slider::setFillRect(RectTransform* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Clean(float value) const {
    if (std::isnan(value))
        value = min_;
    value = std::clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    float cleaned = Clean(value);
    // Compares after cleaning, so with whole numbers a drag from 3.2 to 3.4 stays at 3 and raises
    // no event.
    bool changed = cleaned != value_;
    value_ = cleaned;
    UpdateVisuals();
    // Last, so a handler finds the new value and anchors in place.
    if (changed && notify)
        onValueChanged.Invoke(value_);
}

void Slider::DragTo(Vec2 pixel) {
    // The handle slides inside its parent's area when it has one, like the
    // usual slider layout (a handle area inset by half a handle).
    const RectTransform* area = GetComponent<RectTransform>();
    if (const RectTransform* handle = handleRect_.get()) {
        if (const Transform* parent = handle->transform().parent()) {
            if (auto* parentRect = parent->gameObject().GetComponent<RectTransform>())
                area = parentRect;
        }
    }
    if (!area)
        return;
    Vec2 local;
    if (!area->ScreenToLocal(pixel, local))
        return;
    Rect rect = area->rect();
    float length = vertical() ? rect.height : rect.width;
    if (length <= 0)
        return;
    // The rectangle is relative to its pivot, so its start is subtracted: with x -100 and width
    // 200, a local x of 50 gives 0.75, or a value fraction of 0.25 when reversed.
    float along = vertical() ? (local.y - rect.y) / length : (local.x - rect.x) / length;
    along = std::clamp(along, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1 - along : along);
}

void Slider::UpdateVisuals() {
    // Changing `direction` moves nothing by itself; it shows at the next call here.
    float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
    int axis = vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect_.get()) {
        // Only the slider's axis is rewritten; the other keeps its anchors. At 0.25 the fill spans
        // 0 to 0.25, or 0.75 to 1 when reversed.
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        lo[axis] = reversed() ? 1 - n : 0;
        hi[axis] = reversed() ? 1 : n;
        fill->setAnchorMin(lo);
        fill->setAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[axis] = hi[axis] = reversed() ? 1 - n : n;
        handle->setAnchorMin(lo);
        handle->setAnchorMax(hi);
    }
}

}  // namespace rs
