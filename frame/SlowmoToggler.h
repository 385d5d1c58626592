#pragma once
// A slow-motion switch for a toggle widget: a quarter speed while on.

#include "platform/game_object.h"

namespace rs {

class SlowmoToggler : public Behaviour {
  public:
    static constexpr float kSlowTimeScale = 0.25f;

    void Slowmo(bool slow);
};

}  // namespace rs
