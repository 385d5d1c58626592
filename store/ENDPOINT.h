#pragma once
// An end zone: while a car stays in its trigger volume the level is complete
// and the picture `img` is shown.

#include "platform/engine.h"

namespace rs {

class ENDPOINT : public Behaviour {
  public:
    Ref<GameObject> img;

    void OnTriggerStay(Collider& other) override;
};

}  // namespace rs
