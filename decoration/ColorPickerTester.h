#pragma once
// The inside paint screen's colour picker: previews a colour on a swatch and
// buys it for the shop's inside walls. The colour being previewed and the one
// bought are the office computer's `Color` and `DefaultColor`.

#include <memory>

#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/graphics/material.h"
#include "platform/ui/color_picker.h"

namespace rs {

// Equal when the squared differences of the four channels add up to next to nothing.
bool SameColor(Color a, Color b);

class ColorPickerTester : public Behaviour {
  public:
    static constexpr double kFirstShowSeconds = 0.01;
    static constexpr float kNoCashSeconds = 0.5f;

    // The preview swatch's material.
    std::shared_ptr<Material> material;
    Ref<ColorPicker> picker;
    // The first picker to start.
    static inline Ref<ColorPickerTester> instance;
    static inline Ref<ColorPickerTester>& Instance = instance;
    Ref<GameObject> BuyButton;
    Ref<GameObject> DefaultButton;
    Ref<GameObject> SelectedButton;
    int ColorBuyPrice = 0;
    bool IsOpen = true;

    void Start() override;

    void OpenColorPicker();
    void BuyColor();
    void NoCash_Ok();
    // Drops the preview: back to the colour the walls wear.
    void SetDefaultColor();
    void changeValue();
    void SetButtons();
    void SetBtnText();

  private:
    void Preview(Color color);

    bool listening_ = false;
};

}  // namespace rs
