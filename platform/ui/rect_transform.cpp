/*
 * Stores a widget's placement as anchors, pivot, position and size, and converts edge offsets into
 * that form. Offsets are not stored, so the setters solve for the position and size that produce
 * them. The queries ask ComputeLayout each time, then use its transform to the root to go between
 * pixels and the widget's own units.
 */
#include "platform/ui/rect_transform.h"

#include "platform/game_object.h"
#include "platform/ui/ui_layout.h"

namespace rs {

void RectTransform::setOffsetMin(const Vec2& value) {
    // Must be read before sizeDelta_ changes, as it is derived from it. With size 100, position 0
    // and pivot 0.5, a new minimum of -30 keeps the maximum at 50: size 80, position 10.
    Vec2 keptMax = offsetMax();
    sizeDelta_ = keptMax - value;
    anchoredPosition_ = value + sizeDelta_ * pivot_;
}

void RectTransform::setOffsetMax(const Vec2& value) {
    Vec2 keptMin = offsetMin();
    sizeDelta_ = value - keptMin;
    anchoredPosition_ = keptMin + sizeDelta_ * pivot_;
}

void RectTransform::SetRect(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& offsetMin,
                            const Vec2& offsetMax) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    sizeDelta_ = offsetMax - offsetMin;
    // Uses the pivot as it stands, so set the pivot first; changing it afterwards shifts the
    // edges.
    anchoredPosition_ = offsetMin + sizeDelta_ * pivot_;
}

void RectTransform::PlaceAt(const Vec2& anchor, const Vec2& position, const Vec2& size,
                            const Vec2& pivot) {
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    pivot_ = pivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

Rect RectTransform::rect() const {
    return ComputeLayout(transform()).rect;
}

Rect RectTransform::screenRect() const {
    UiLayout layout = ComputeLayout(transform());
    return MapBounds(layout.toRoot, layout.rect);
}

bool RectTransform::ScreenToLocal(const Vec2& pixel, Vec2& local) const {
    UiLayout layout = ComputeLayout(transform());
    // A flattened transform has no inverse; `local` is left untouched.
    if (layout.toRoot.IsDegenerate())
        return false;
    local = layout.toRoot.Inverse().Apply(pixel);
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vec2& pixel) const {
    UiLayout layout = ComputeLayout(transform());
    if (layout.toRoot.IsDegenerate())
        return false;
    return layout.rect.Contains(layout.toRoot.Inverse().Apply(pixel));
}

GameObject& CreateUiObject(std::string name, Transform* parent) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    object.AddComponent<RectTransform>();
    return object;
}

}  // namespace rs
