#include "forecourt/CarWash_Gas.h"

#include "forecourt/CarWashhandler_Gas.h"

namespace rs {

void CarWash_Gas::Awake() {
    CarWashhandler_Gas* wash = CarWashhandler_Gas::instance.get();
    if (!CarMaterial || !wash || !wash->FullDirty)
        return;
    CarMaterial->texture = wash->FullDirty;
    color = CarMaterial->color;
    // White lets the dirty picture show as it is.
    CarMaterial->color = Color::White();
}

}  // namespace rs
