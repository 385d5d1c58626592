#pragma once
// The car wash. Only what the customer cars reach is declared here.

#include "platform/game_object.h"
#include "platform/ui/image.h"

namespace rs {

class CarWashhandler_Gas : public Behaviour {
  public:
    static inline Ref<CarWashhandler_Gas> instance;

    // The wash progress gauge, reset when a wash car arrives.
    Ref<Image> FillImg;
};

}  // namespace rs
