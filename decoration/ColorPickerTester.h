#pragma once
// The inside paint screen's colour picker: previews a colour on a swatch and
// buys it for the shop's inside walls.

#include "platform/game_object.h"

namespace rs {

class ColorPickerTester : public Behaviour {
  public:
    static inline Ref<ColorPickerTester> instance;

    // Puts the picker back to the colour in force; the picker comes with the paint screens.
    void SetDefaultColor() {}
};

}  // namespace rs
