#pragma once
// Where a wash car finds the water spray and the wash gauge when it is made:
// a car is built from a template and cannot hold the scene's objects itself.

#include "platform/game_object.h"
#include "platform/ui/image.h"

namespace rs {

class WashPipeHandler_Gas : public Behaviour {
  public:
    static inline Ref<WashPipeHandler_Gas> instance;

    // The spray, carrying the painting kit's brush.
    Ref<GameObject> WaterParticel;
    // The wash gauge, carrying the painting kit's counter fill.
    Ref<Image> FillImg;

    void Awake() override;
};

}  // namespace rs
