#pragma once
// The open/closed sign by the store's door. Looking at it lights its outline
// and offers the use key; E opens a closed store or closes an open one.

#include "store/StoreLookTarget.h"

namespace rs {

class ShopActive : public StoreLookTarget {
  public:
    static constexpr float kLookLength = 5;
    static constexpr float kLitOutline = 10;

    Kind lookKind() const override { return Kind::OpenSign; }

    void Update() override;

  private:
    bool LookedAt() const;
};

}  // namespace rs
