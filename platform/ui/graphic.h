#pragma once
// The base of everything a canvas draws. Widget settings that accept any
// value are plain fields; values with a rule (clamped, watched, cached) go
// through setters.

#include "platform/behaviour.h"
#include "platform/color.h"

namespace rs {

class Canvas;
class RectTransform;
class UiDigest;

class Graphic : public Behaviour {
  public:
    Color color = Color::White();
    // Whether taps stop at this graphic; a widget that only decorates can let them through.
    bool raycastTarget = true;

    // A second colour owned by the widget that drives this graphic (a
    // button's pressed or disabled tint, a toggle showing or hiding its
    // checkmark), so the game's own colour is never overwritten.
    const Color& stateTint() const { return stateTint_; }
    void setStateTint(const Color& tint) { stateTint_ = tint; }
    // What is drawn: colour times state tint, before the canvas groups' alpha.
    Color drawColor() const;

    RectTransform* rectTransform() const;
    // The canvas this graphic is drawn with, if any.
    Canvas* canvas() const;

    UiPart uiPart() const final { return UiPart::Graphic; }

    // Every setting the drawn vertices depend on, into the canvas's digest: a widget with a
    // setting of its own that changes its look adds it here, or a change of it stays unseen
    // until something else on its canvas changes.
    virtual void AddDrawSettings(UiDigest& digest) const;

  private:
    Color stateTint_ = Color::White();
};

}  // namespace rs
