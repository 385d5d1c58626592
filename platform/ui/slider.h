#pragma once
// A value picked by dragging along a bar (the colour picker's hue and
// brightness). The fill stretches from the start to the value and the handle
// sits at the value, by moving their anchors.

#include "platform/object.h"
#include "platform/ui/rect_transform.h"  // Ref<RectTransform> fields need the whole type
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace rs {

class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Keeps the value inside the new range.
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); handlers run when it changes.
    void setValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    RectTransform* fillRect() const { return fillRect_.get(); }
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setFillRect(RectTransform* fill);
    void setHandleRect(RectTransform* handle);

    void OnPointerDown(Vec2 pixel) override { DragTo(pixel); }
    void OnDrag(Vec2 pixel) override { DragTo(pixel); }
    void OnEnable() override;

  private:
    void Set(float value, bool notify);
    float Clean(float value) const;
    void DragTo(Vec2 pixel);
    void UpdateVisuals();
    bool vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace rs
