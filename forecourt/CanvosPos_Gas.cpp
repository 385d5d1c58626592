#include "forecourt/CanvosPos_Gas.h"

#include <cmath>

#include "platform/graphics/camera.h"

namespace rs {

namespace {

// Below this, a length counts as none.
constexpr float kTiny = 1e-6f;

// The cosine and sine of half the angle whose cosine and sine are proportional to (c, s).
Vec2 HalfAngle(float c, float s, float length) {
    const Vec2 half{length + c, s};
    const float halfLength = glm::length(half);
    // Turned right round: half of it is a quarter turn.
    return halfLength < kTiny * length ? Vec2{0, 1} : half / halfLength;
}

// The rotation whose forward axis points along `away` with its right axis level: a turn about
// the vertical, then a tilt about the right axis, each built from its half-angle. It is the
// rotation a look along `away` gives, without making the matrix of its axes and taking the
// rotation back out of it, which a handful of canvases pay for each frame.
Quat LevelFacing(const Vec3& away) {
    const float level = std::sqrt(away.x * away.x + away.z * away.z);
    if (level < kTiny)
        return LookRotation(away);  // straight up or down: no heading to keep
    const Vec2 turn = HalfAngle(away.z, away.x, level);
    const Vec2 tilt = HalfAngle(level, -away.y, glm::length(away));
    return Quat(turn.x * tilt.x, turn.x * tilt.y, turn.y * tilt.x, -turn.y * tilt.y);
}

}  // namespace

void CanvosPos_Gas::Start() {
    if (Camera* main = Camera::main())
        cam = &main->transform();
    LastPos = &transform();
}

// Facing the way from the camera to the canvas turns its front away from the
// camera, which is the side a canvas is read from.
void CanvosPos_Gas::LateUpdate() {
    if (!cam || !LastPos)
        return;
    const Vec3 away = LastPos->position() - cam->position();
    if (glm::length(away) < kTiny)
        return;
    LastPos->setRotation(LevelFacing(away));
}

}  // namespace rs
