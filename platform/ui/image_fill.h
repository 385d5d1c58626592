#pragma once
// The triangles that show an image: the whole rectangle, or the filled part of
// it. Kept apart from drawing so the shapes can be checked without a window.

#include <vector>

#include "platform/math.h"
#include "platform/ui/ui_geometry.h"

namespace rs {

class Image;

struct ImageVertex {
    Vec2 position;  // in the rectangle's units
    Vec2 uv;        // 0,0 at the picture's bottom left, 1,1 at its top right
};

// The rectangle a picture of `aspect` (width / height) takes when it keeps
// its shape inside `rect`, centred.
Rect FitAspect(const Rect& rect, float aspect);

// Three vertices per triangle; empty when nothing shows (a fill of 0).
std::vector<ImageVertex> ImageTriangles(const Image& image, const Rect& rect);

}  // namespace rs
