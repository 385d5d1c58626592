/*
 * Scales by frame time: a speed of 0.5 turns 180 degrees per second.
 */
#include "forecourt/CoinRotate_Gas.h"

#include "platform/time.h"

namespace rs {

void CoinRotate_Gas::Update() {
    transform().Rotate({0, rotateSpeed * 360.0f * Time::deltaTime(), 0});
}

}  // namespace rs
