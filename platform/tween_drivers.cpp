/*
 * Rotation and colour arithmetic for the drivers: blends turn along the shorter arc, and
 * incremental loops shift the endpoints by one leg.
 */
#include "platform/tween_drivers.h"

namespace rs::detail {

Quat Blend(const Quat& from, const Quat& to, float share) {
    if (share == 0)
        return from;
    if (share == 1)
        return to;
    // q and -q are the same rotation; a negative dot means the long arc.
    Quat target = glm::dot(from, to) < 0 ? -to : to;
    float cosine = glm::dot(from, target);
    if (cosine > 0.9995f) {
        // Nearly the same rotation: a straight blend is exact enough and never divides by ~0.
        return glm::normalize(from * (1 - share) + target * share);
    }
    float angle = std::acos(std::min(cosine, 1.0f));
    float sine = std::sin(angle);
    return glm::normalize(from * (std::sin((1 - share) * angle) / sine) +
                          target * (std::sin(share * angle) / sine));
}

void AdvanceLeg(Color& start, Color& end) {
    Color next{end.r + (end.r - start.r), end.g + (end.g - start.g), end.b + (end.b - start.b),
               end.a + (end.a - start.a)};
    start = end;
    end = next;
}

void AdvanceLeg(Quat& start, Quat& end) {
    // leg * start gives end, so 0 to 90 degrees becomes 90 to 180.
    Quat leg = end * glm::inverse(start);
    start = end;
    end = glm::normalize(leg * end);
}

void AxisAddDriver::Advance(bool reversed) {
    Quat leg = QuatFromEuler(degrees_);
    // A reversed loop finishes at start_, so the next must begin there: stepping back one leg
    // makes the new start_ * leg equal the old start_.
    start_ = glm::normalize(reversed ? start_ * glm::inverse(leg) : start_ * leg);
}

}  // namespace rs::detail
