#include "forecourt/CanvosPos_Gas.h"

#include "platform/graphics/camera.h"

namespace rs {

void CanvosPos_Gas::Start() {
    if (Camera* main = Camera::main())
        cam = &main->transform();
    LastPos = &transform();
}

// Looking at the point mirrored through the canvas points its forward axis
// straight away from the camera, which is the side a canvas is read from.
void CanvosPos_Gas::LateUpdate() {
    if (!cam || !LastPos)
        return;
    const Vec3 own = LastPos->position();
    LastPos->LookAt(2.0f * own - cam->position());
}

}  // namespace rs
