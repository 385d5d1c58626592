/*
 * Converts between RGB and HSV and keeps a colour in step with three sliders. Data flows two ways:
 * setColor stores a colour and moves the bars silently, while a bar's change event runs FromBars,
 * which rebuilds the colour and notifies listeners. A colour set before the bars are attached is
 * kept and shown once SetBars runs.
 */
#include "platform/ui/color_picker.h"

#include <algorithm>
#include <cmath>

namespace rs {

Color ColorFromHsv(Hsv hsv, float alpha) {
    const float h = (hsv.h - std::floor(hsv.h)) * 6.0f;
    const float s = std::clamp(hsv.s, 0.0f, 1.0f);
    const float v = std::clamp(hsv.v, 0.0f, 1.0f);
    // A tiny negative hue can round up to a full turn, making h exactly 6; the remainder brings it
    // back to sector 0. As an example, hue 0.25 at full saturation and brightness gives h = 1.5,
    // sector 1, f = 0.5 and the colour (0.5, 1, 0).
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

Hsv HsvFromColor(Color color) {
    const float high = std::max({color.r, color.g, color.b});
    const float low = std::min({color.r, color.g, color.b});
    const float span = high - low;
    Hsv hsv;
    hsv.v = high;
    // Black has no brightness to divide by, so its saturation is 0.
    hsv.s = high > 0 ? span / high : 0;
    if (span <= 0)
        return hsv;  // a grey has no hue
    float h;
    if (high == color.r)
        h = (color.g - color.b) / span;
    else if (high == color.g)
        h = 2 + (color.b - color.r) / span;
    else
        h = 4 + (color.r - color.g) / span;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives h = -0.5, which wraps to about
    // 0.917.
    hsv.h = h / 6 < 0 ? h / 6 + 1 : h / 6;
    return hsv;
}

void ColorPicker::SetBars(Slider& hue, Slider& saturation, Slider& brightness) {
    hue_ = &hue;
    saturation_ = &saturation;
    brightness_ = &brightness;
    // The bars may outlive the picker.
    Ref<ColorPicker> self = this;
    for (Slider* bar : {&hue, &saturation, &brightness}) {
        bar->SetRange(0, 1);
        bar->onValueChanged.AddListener([self](float) {
            if (self)
                self->FromBars();
        });
    }
    setColor(color_);
}

void ColorPicker::setColor(Color color) {
    color_ = color;
    if (!hue_ || !saturation_ || !brightness_)
        return;
    const Hsv hsv = HsvFromColor(color);
    // A notifying setter would run FromBars with the other bars still at their old values and
    // overwrite the exact colour just stored.
    hue_->SetValueWithoutNotify(hsv.h);
    saturation_->SetValueWithoutNotify(hsv.s);
    brightness_->SetValueWithoutNotify(hsv.v);
}

void ColorPicker::FromBars() {
    if (!hue_ || !saturation_ || !brightness_)
        return;
    // The bars carry no alpha, so the current one is passed on.
    color_ = ColorFromHsv({hue_->value(), saturation_->value(), brightness_->value()}, color_.a);
    onValueChanged.Invoke(color_);
}

}  // namespace rs
