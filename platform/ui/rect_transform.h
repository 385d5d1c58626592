#pragma once
// The rectangle of a user-interface object inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 bottom left, 1,1 top
// right). With both anchors at one point the widget keeps its size
// (`sizeDelta`) and sits at `anchoredPosition` from that point; with anchors
// apart it stretches with the parent and `sizeDelta` is how much larger than
// the anchored area it is. `pivot` is the point of the widget that
// `anchoredPosition` places, and the point it scales and turns about.
//
// The object's Transform still counts: its localScale and rotation apply about
// the pivot (a scale of 0 hides the widget and its children, and they take no
// taps), and its localPosition x and y nudge the widget on top of
// anchoredPosition, so a generic move tween works on widgets too (z is
// ignored: the interface is flat). Layout code should use anchoredPosition.

#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/ui_geometry.h"

namespace rs {

class Transform;
class GameObject;

class RectTransform final : public Component {
  public:
    const Vec2& anchorMin() const { return anchorMin_; }
    const Vec2& anchorMax() const { return anchorMax_; }
    const Vec2& pivot() const { return pivot_; }
    const Vec2& anchoredPosition() const { return anchoredPosition_; }
    const Vec2& sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(const Vec2& value) { anchorMin_ = value; }
    void setAnchorMax(const Vec2& value) { anchorMax_ = value; }
    void setPivot(const Vec2& value) { pivot_ = value; }
    void setAnchoredPosition(const Vec2& value) { anchoredPosition_ = value; }
    void setSizeDelta(const Vec2& value) { sizeDelta_ = value; }

    // Distance of the bottom-left corner from the lower anchor, and of the
    // top-right corner from the upper one. Setting one keeps the other edge.
    Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2(1) - pivot_); }
    void setOffsetMin(const Vec2& value);
    void setOffsetMax(const Vec2& value);

    // For builders: stretch between two anchors with edge offsets…
    void SetRect(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& offsetMin = {0, 0},
                 const Vec2& offsetMax = {0, 0});
    // …or pin to one anchor with a fixed size.
    void PlaceAt(const Vec2& anchor, const Vec2& position, const Vec2& size,
                 const Vec2& pivot = {0.5f, 0.5f});
    // Fills the parent exactly.
    void Fill() { SetRect({0, 0}, {1, 1}); }

    // The rectangle in the widget's own units, relative to its pivot.
    Rect rect() const;
    // The rectangle in its root canvas's space: pixels from the bottom left of
    // the screen under a screen-space canvas, the canvas object's local units
    // under a world-space one. Turned widgets report their bounding box.
    Rect screenRect() const;
    // Whether a pixel (bottom-left origin) lands inside the widget as drawn,
    // turns and scales included.
    bool ContainsScreenPoint(const Vec2& pixel) const;
    // A pixel in the widget's own units (those of rect()); false when the
    // widget is scaled flat.
    bool ScreenToLocal(const Vec2& pixel, Vec2& local) const;

  private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
};

// A new object with a RectTransform, ready to take widgets.
GameObject& CreateUiObject(std::string name, Transform* parent = nullptr);

}  // namespace rs
