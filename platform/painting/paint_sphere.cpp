/*
 * Finds where a brush touches its target and paints there. Update uses the object's own position
 * or the point from SprayPoint, which intersects the forward ray with each face's box and then
 * looks for blockers. PaintAt hands the sphere to each face that activates, and ColourAt answers
 * the face's request for a colour texel by texel.
 */
#include "platform/painting/paint_sphere.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/game_object.h"
#include "platform/physics/queries.h"
#include "platform/transform.h"

namespace rs {
namespace {

// Where a ray is inside a box (centre, rotation, half extents) within
// `length`: from `enter` to `leave`. A ray that starts inside enters at once.
bool ThroughBox(const Vec3& origin, const Vec3& direction, float length, const Vec3& centre,
                const Quat& rotation, const Vec3& half, float& enter, float& leave) {
    // In the box's own frame its sides line up with the axes, so each axis can be tested alone.
    // Rotation keeps lengths, so distances along the ray still hold in the world.
    const Quat toBox = glm::inverse(rotation);
    const Vec3 from = toBox * (origin - centre);
    const Vec3 along = toBox * direction;
    enter = 0;
    leave = length;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of sides never crosses them, and dividing by its near-zero
        // component would be meaningless. It either misses the box or leaves the range unchanged.
        if (std::abs(along[axis]) < 1e-8f) {
            if (std::abs(from[axis]) > half[axis])
                return false;
            continue;
        }
        // Distances to the two sides: from -3 along 1 with half size 1 gives 2 and 4. The ray is
        // inside the box only where the ranges of all three axes overlap.
        float t0 = (-half[axis] - from[axis]) / along[axis];
        float t1 = (half[axis] - from[axis]) / along[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // Equal values still count as a hit, because a flat quad has no thickness and is entered
        // and left at the same distance.
        if (enter > leave)
            return false;
    }
    return true;
}

}  // namespace

void PaintSphere::Update() {
    if (!target)
        return;
    if (reach <= 0) {
        PaintAt(transform().position());
        return;
    }
    Vec3 centre;
    if (SprayPoint(centre))
        PaintAt(centre);
}

bool PaintSphere::SprayPoint(Vec3& centre) const {
    const GameObject* model = target.get();
    if (!model || reach <= 0)
        return false;
    const Vec3 origin = transform().position();
    const Vec3 direction = transform().forward();
    // The nearest face the axis meets; failing that, the nearest it passes by.
    float onSurface = std::numeric_limits<float>::infinity();
    float passing = std::numeric_limits<float>::infinity();
    for (const PaintableTexture* face : PaintableTexturesOf(*model)) {
        Vec3 at, half;
        Quat rotation;
        face->SurfaceBox(at, rotation, half);
        float enter = 0, leave = 0;
        if (ThroughBox(origin, direction, reach, at, rotation, half, enter, leave))
            onSurface = std::min(onSurface, enter);
        else if (ThroughBox(origin, direction, reach, at, rotation, half + Vec3(radius), enter,
                            leave))
            passing = std::min(passing, (enter + leave) * 0.5f);
    }
    const float distance = std::isfinite(onSurface) ? onSurface : passing;
    if (!std::isfinite(distance))
        return false;
    // At distance 0 the ray starts inside the box, so nothing can stand between. Otherwise the
    // cast ends at the paint point, and colliders beyond it do not block.
    if (distance > 0) {
        RaycastHit hit;
        if (Physics::Raycast(origin, direction, hit, distance, blockingLayers,
                             QueryTriggerInteraction::Ignore))
            return false;
    }
    centre = origin + direction * distance;
    return true;
}

// For ReplaceCustom the caller must have checked that `texture` holds pixels and that the face is
// active, as PaintAt does; neither is tested here. Texel 32 of a 64-wide picture reads column 128
// of a 256-wide texture.
Color PaintSphere::ColourAt(const PaintableTexture& on, int x, int y) const {
    if (blendMode == PaintBlend::Replace)
        return color;
    const Texture& picture = *on.texture();
    const int sx = x * texture->width / picture.width;
    const int sy = y * texture->height / picture.height;
    const Color source = texture->GetPixel(sx, sy);
    return {source.r * color.r, source.g * color.g, source.b * color.b, source.a * color.a};
}

int PaintSphere::PaintAt(const Vec3& centre) {
    const GameObject* model = target.get();
    if (!model)
        return 0;
    if (blendMode == PaintBlend::ReplaceCustom && !HoldsPixels(texture))
        return 0;
    int changed = 0;
    for (PaintableTexture* face : PaintableTexturesOf(*model)) {
        if (!face->Activate())
            continue;
        changed += face->PaintSphere(centre, radius, channels,
                                     [this, face](int x, int y) { return ColourAt(*face, x, y); });
    }
    return changed;
}

}  // namespace rs
