#pragma once
// A coloured rectangle, or a picture, optionally shown only in part: a fuel
// gauge filling sideways, a countdown emptying like a clock.

#include "platform/texture.h"
#include "platform/ui/graphic.h"

namespace rs {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where the fill starts, per fill method.
struct FillOrigin {
    static constexpr int Left = 0, Right = 1;  // Horizontal
    static constexpr int Bottom = 0, Top = 1;  // Vertical
    static constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2,
                         RadialLeft = 3;  // Radial360
};

class Image : public Graphic {
  public:
    // None draws a plain rectangle in `color`.
    TexturePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = FillOrigin::RadialBottom;
    bool fillClockwise = true;
    // Shrinks the drawn picture to keep its width-to-height ratio (taps still use the whole
    // rectangle).
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (a bad value reads as 0).
    void setFillAmount(float amount);

    void AddDrawSettings(UiDigest& digest) const override;

  private:
    float fillAmount_ = 1;
};

}  // namespace rs
