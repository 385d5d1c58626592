#pragma once
// Asks for an interstitial every time its panel appears, not only the first.

#include "platform/behaviour.h"

namespace rs {

class ShowIntersetial : public Behaviour {
  public:
    void OnEnable() override;
};

}  // namespace rs
