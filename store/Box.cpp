#include "store/Box.h"

#include "store/GameStateSaver.h"

namespace rs {

void Box::FurniturePlaced() {
    if (GameStateSaver* saver = GameStateSaver::instance.get())
        saver->RemoveBox(Ref<Box>(this));
    Destroy(gameObject());
}

}  // namespace rs
