#pragma once
// Flat geometry of the user interface: rectangles and the 2D affine maps that
// carry a widget's local coordinates to its canvas.

#include <array>

#include "platform/math.h"

namespace rs {

// An axis-aligned rectangle: corner at (x, y) (bottom left, y up) and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The point at normalized coordinates (0,0 bottom left; 1,1 top right).
    Vec2 At(Vec2 normalized) const { return min() + normalized * size(); }
    // Edges included, so a tap on a border still lands.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// p -> x * p.x + y * p.y + offset: scale, rotation and translation in the plane.
struct Affine2 {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 offset{0, 0};

    Vec2 Apply(Vec2 p) const { return x * p.x + y * p.y + offset; }
    Vec2 ApplyLinear(Vec2 v) const { return x * v.x + y * v.y; }
    float Determinant() const { return x.x * y.y - y.x * x.y; }
    // A map that squashes the plane flat (a scale of 0) shows nothing and takes no taps.
    bool IsDegenerate() const;
    // Only meaningful when not degenerate.
    Affine2 Inverse() const;
    friend Affine2 operator*(const Affine2& outer, const Affine2& inner) {
        return {outer.ApplyLinear(inner.x), outer.ApplyLinear(inner.y), outer.Apply(inner.offset)};
    }
};

// Corners of a rectangle mapped through `map`: bottom left, top left, top right, bottom right.
std::array<Vec2, 4> MapCorners(const Affine2& map, const Rect& rect);
// The smallest axis-aligned rectangle holding the mapped rectangle.
Rect MapBounds(const Affine2& map, const Rect& rect);

}  // namespace rs
