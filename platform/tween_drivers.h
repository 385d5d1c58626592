#pragma once
// The values a tween can animate, read and written through a getter and a setter.
// Blends are exact at both ends, so an animation lands exactly on its end value.

#include <functional>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/tween_core.h"

namespace rs::detail {

inline float Blend(float from, float to, float share) {
    return from * (1 - share) + to * share;
}
inline Vec3 Blend(const Vec3& from, const Vec3& to, float share) {
    return from * (1 - share) + to * share;
}
inline Color Blend(const Color& from, const Color& to, float share) {
    return {Blend(from.r, to.r, share), Blend(from.g, to.g, share), Blend(from.b, to.b, share),
            Blend(from.a, to.a, share)};
}
// The shortest way round.
Quat Blend(const Quat& from, const Quat& to, float share);

// One more leg of the same length: `start` becomes `end`, `end` moves on.
template <class T>
void AdvanceLeg(T& start, T& end) {
    T leg = end - start;
    start = end;
    end = end + leg;
}
void AdvanceLeg(Color& start, Color& end);
void AdvanceLeg(Quat& start, Quat& end);

template <class T>
class PropertyDriver final : public TweenDriver {
  public:
    PropertyDriver(std::function<T()> get, std::function<void(T)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), start_(to), end_(to) {}

    void Capture() override { start_ = get_(); }
    void Apply(float share) override { set_(Blend(start_, end_, share)); }
    void Advance(bool reversed) override {
        // A From() tween shows end first, so its legs run the other way.
        if (reversed) {
            AdvanceLeg(end_, start_);
        } else {
            AdvanceLeg(start_, end_);
        }
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_;
    T end_;
};

// Turns by Euler angles about the object's own axes, on top of where it started.
class AxisAddDriver final : public TweenDriver {
  public:
    AxisAddDriver(std::function<Quat()> get, std::function<void(Quat)> set, Vec3 degrees)
        : get_(std::move(get)), set_(std::move(set)), degrees_(degrees) {}

    void Capture() override { start_ = get_(); }
    void Apply(float share) override { set_(start_ * QuatFromEuler(degrees_ * share)); }
    void Advance(bool reversed) override;

  private:
    std::function<Quat()> get_;
    std::function<void(Quat)> set_;
    Vec3 degrees_;
    Quat start_{1, 0, 0, 0};
};

}  // namespace rs::detail
