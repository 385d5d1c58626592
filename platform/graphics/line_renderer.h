#pragma once
// A flat band through a list of world points, turned to face the camera: the
// guidance line that leads the player to the next task. Its picture repeats
// along the band once per world unit times `material.tiling.x`, so scrolling
// `material.offset.x` makes the stripes flow along the path.

#include <vector>

#include "platform/component.h"
#include "platform/graphics/material.h"
#include "platform/math.h"

namespace rs {

class LineRenderer final : public Component {
  public:
    LineRenderer();

    std::vector<Vec3> positions;  // world space
    // The band's width at its first and its last point, blended along its length.
    float startWidth = 0.2f;
    float endWidth = 0.2f;
    Material material;
    bool enabled = true;

    bool isVisible() const;
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
};

}  // namespace rs
