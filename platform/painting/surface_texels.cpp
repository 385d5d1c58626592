#include "platform/painting/surface_texels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/transform.h"

namespace rs {
namespace {

// A flat face: the local axis its normal lies along, and where on that axis
// it sits, as a share of the shape's size (a box's faces at -0.5 and 0.5).
struct Face {
    int axis;
    float at;
};

std::vector<Face> FacesOf(PrimitiveType shape) {
    if (shape == PrimitiveType::Quad)
        return {{2, 0}};
    if (shape == PrimitiveType::Box)
        return {{0, -0.5f}, {0, 0.5f}, {1, -0.5f}, {1, 0.5f}, {2, -0.5f}, {2, 0.5f}};
    return {};
}

// The point of texel (x, y) on a face, in the shape's own frame, unscaled.
Vec3 FacePoint(const Vec3& size, const Face& face, int width, int height, int x, int y) {
    const int uAxis = (face.axis + 1) % 3;
    const int vAxis = (face.axis + 2) % 3;
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
    const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    Vec3 point{0, 0, 0};
    point[face.axis] = face.at * size[face.axis];
    point[uAxis] = (u - 0.5f) * size[uAxis];
    point[vAxis] = (v - 0.5f) * size[vAxis];
    return point;
}

// The texel columns (or rows, counted from the top) whose centres can lie
// within [low, high] of a face coordinate that spans -size/2..size/2.
void TexelRange(float low, float high, float size, int count, bool fromTop, int& first, int& last) {
    float a = (low / size + 0.5f) * static_cast<float>(count);
    float b = (high / size + 0.5f) * static_cast<float>(count);
    if (fromTop) {
        std::swap(a, b);
        a = static_cast<float>(count) - a;
        b = static_cast<float>(count) - b;
    }
    first = std::max(0, static_cast<int>(std::floor(a)));
    last = std::min(count - 1, static_cast<int>(std::floor(b)));
}

}  // namespace

bool IsPaintableShape(PrimitiveType shape) {
    return shape == PrimitiveType::Box || shape == PrimitiveType::Quad;
}

Vec3 PaintableHalfSize(const Transform& at, PrimitiveType shape) {
    Vec3 half = glm::abs(at.lossyScale()) * 0.5f;
    if (shape == PrimitiveType::Quad)
        half.z = 0;
    return half;
}

void ForEachTexelInSphere(const Transform& at, PrimitiveType shape, int width, int height,
                          const Vec3& centre, float radius,
                          const std::function<void(int x, int y)>& visit) {
    if (width <= 0 || height <= 0 || !(radius > 0))
        return;
    const Vec3 size = glm::abs(at.lossyScale());
    const Vec3 local = glm::inverse(at.rotation()) * (centre - at.position());
    const float radiusSquared = radius * radius;
    for (const Face& face : FacesOf(shape)) {
        const int uAxis = (face.axis + 1) % 3;
        const int vAxis = (face.axis + 2) % 3;
        if (size[uAxis] <= 0 || size[vAxis] <= 0)
            continue;
        const float depth = local[face.axis] - face.at * size[face.axis];
        if (std::abs(depth) > radius)
            continue;
        // The sphere cuts the face's plane in a disc; only texels under it can count.
        const float reach = std::sqrt(radiusSquared - depth * depth);
        int x0, x1, y0, y1;
        TexelRange(local[uAxis] - reach, local[uAxis] + reach, size[uAxis], width, false, x0, x1);
        TexelRange(local[vAxis] - reach, local[vAxis] + reach, size[vAxis], height, true, y0, y1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vec3 offset = FacePoint(size, face, width, height, x, y) - local;
                if (glm::dot(offset, offset) <= radiusSquared)
                    visit(x, y);
            }
        }
    }
}

}  // namespace rs
