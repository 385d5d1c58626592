#pragma once
// A colour chosen on three bars: hue, saturation and brightness. A colour set
// from outside is kept exactly as given (alpha included), so reading it back
// compares equal to what was set; only a drag on a bar makes a new colour
// from the bars, and only that tells the listeners.

#include "platform/behaviour.h"
#include "platform/color.h"
#include "platform/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_event.h"

namespace rs {

struct Hsv {
    float h = 0, s = 0, v = 0;  // each 0..1; hue wraps round at 1
};

Color ColorFromHsv(Hsv hsv, float alpha = 1);
Hsv HsvFromColor(Color color);

class ColorPicker final : public Behaviour {
  public:
    // The new colour after the player moved a bar.
    UiEvent<Color> onValueChanged;

    // The bars run from 0 to 1; the picker listens to them from here on.
    void SetBars(Slider& hue, Slider& saturation, Slider& brightness);

    Color color() const { return color_; }
    // Moves the bars to the colour without telling the listeners.
    void setColor(Color color);

  private:
    void FromBars();

    Ref<Slider> hue_, saturation_, brightness_;
    Color color_ = Color::White();
};

}  // namespace rs
