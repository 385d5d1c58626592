#pragma once
// The highlight around an object the player looks at: a band of `color`,
// `width` pixels wide, drawn just outside the silhouette of every mesh of the
// object and its children. Interaction code turns it on and off with `enabled`.

#include "platform/color.h"
#include "platform/component.h"

namespace rs {

class Outline final : public Component {
  public:
    Outline();

    bool enabled = true;
    float width = 4;  // pixels
    Color color = Color::FromBytes(255, 220, 60);

    bool isShowing() const;
};

}  // namespace rs
