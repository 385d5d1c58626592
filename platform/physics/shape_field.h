#pragma once
// A field of a collider that decides its shape in the physics world (a box's size, a trigger's
// flag). It reads as its value; every write is counted, so a physics step re-reads the shapes of
// all colliders only after one was written, not at every step.

#include <cstdint>

namespace rs {

namespace detail {
inline uint64_t shapeFieldWrites = 0;
}  // namespace detail

// Writes to any collider's shape fields so far (all worlds together).
inline uint64_t ShapeFieldWrites() {
    return detail::shapeFieldWrites;
}

template <class T>
class ShapeField {
  public:
    ShapeField(const T& value) : value_(value) {}  // NOLINT: reads and writes as a plain T
    ShapeField(const ShapeField&) = delete;

    ShapeField& operator=(const T& value) {
        value_ = value;
        ++detail::shapeFieldWrites;
        return *this;
    }
    ShapeField& operator=(const ShapeField& other) { return *this = other.value_; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

  private:
    T value_;
};

}  // namespace rs
