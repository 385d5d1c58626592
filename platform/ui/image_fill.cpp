/*
 * Turns an image and a rectangle into a plain list of triangles. ImageTriangles first shrinks the
 * rectangle to the picture's shape if asked, then settles the empty and full cases, and only a
 * real part reaches the fill methods. Straight fills become one cut quad, radial ones a fan around
 * the centre. Positions and picture coordinates come from the same fractions, so a partial fill
 * crops the picture and never squeezes it.
 */
#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/image.h"

namespace rs {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

void AddQuad(std::vector<ImageVertex>& out, const Rect& rect, Vec2 uvMin, Vec2 uvMax) {
    auto at = [&](Vec2 uv) { return ImageVertex{rect.At(uv), uv}; };
    // Corners run bottom left, top left, top right, bottom right; the two triangles share the
    // diagonal from a to c.
    ImageVertex a = at(uvMin), b = at({uvMin.x, uvMax.y}), c = at(uvMax),
                d = at({uvMax.x, uvMin.y});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Angles are counter-clockwise from the right edge with y up, so the bottom is minus a quarter
// turn; an unknown origin also starts there.
float StartAngle(int origin) {
    switch (origin) {
        case FillOrigin::RadialRight:
            return 0;
        case FillOrigin::RadialTop:
            return 0.5f * std::numbers::pi_v<float>;
        case FillOrigin::RadialLeft:
            return std::numbers::pi_v<float>;
        default:
            return -0.5f * std::numbers::pi_v<float>;
    }
}

float WrapTurn(float radians) {
    // fmod keeps the sign of its input, so a negative remainder needs one more turn: -450 degrees
    // leaves -90, which becomes 270.
    float wrapped = std::fmod(radians, kTwoPi);
    return wrapped < 0 ? wrapped + kTwoPi : wrapped;
}

// The point where a ray from the centre at `angle` leaves the square [-1, 1]²,
// as a picture coordinate. The sweep is measured on the picture, so a
// half-filled clock on a wide image still shows half of it.
Vec2 SquareEdgeUv(float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    // Dividing by the longer component pushes the point out to the edge: 45 degrees gives (1, 1),
    // the top right corner, and 0 degrees gives (1, 0), which maps to (1, 0.5). The two are never
    // both zero, so the division holds.
    Vec2 q = d / std::max(std::abs(d.x), std::abs(d.y));
    return (q + Vec2(1)) * 0.5f;
}

void AddPie(std::vector<ImageVertex>& out, const Rect& rect, const Image& image) {
    float start = StartAngle(image.fillOrigin);
    float direction = image.fillClockwise ? -1.0f : 1.0f;
    float sweep = image.fillAmount() * kTwoPi;

    // Steps are angles travelled from the start, whichever way the fill turns. Each corner inside
    // the sweep needs its own step, or a triangle would cut straight across it. Half a clockwise
    // fill from the bottom sweeps 180 degrees and passes corners at 45 and 135, giving steps 0,
    // 45, 135, 180 and three triangles.
    std::vector<float> steps{0};
    for (int k = 0; k < 4; ++k) {
        float corner = (0.25f + 0.5f * static_cast<float>(k)) * std::numbers::pi_v<float>;
        float along = WrapTurn((corner - start) * direction);
        // The small margin drops corners that coincide with either end of the sweep, which would
        // add triangles with no area.
        if (along > 1e-5f && along < sweep - 1e-5f)
            steps.push_back(along);
    }
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);

    ImageVertex centre{rect.At({0.5f, 0.5f}), {0.5f, 0.5f}};
    auto edge = [&](float along) {
        Vec2 uv = SquareEdgeUv(start + direction * along);
        return ImageVertex{rect.At(uv), uv};
    };
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        out.insert(out.end(), {centre, edge(steps[i]), edge(steps[i + 1])});
    }
}

}  // namespace

Rect FitAspect(const Rect& rect, float aspect) {
    // Written as a negated test so that a NaN aspect also returns the rectangle unchanged.
    if (!(aspect > 0) || rect.width <= 0 || rect.height <= 0)
        return rect;
    Vec2 size = rect.size();
    // A 200 by 100 rectangle has ratio 2: an aspect of 1 narrows it to 100 by 100, an aspect of 4
    // lowers it to 200 by 50.
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    Vec2 corner = rect.center() - size * 0.5f;
    return {corner.x, corner.y, size.x, size.y};
}

std::vector<ImageVertex> ImageTriangles(const Image& image, const Rect& rectIn) {
    Rect rect = rectIn;
    if (image.preserveAspect && image.sprite && image.sprite->height > 0) {
        rect = FitAspect(rect, static_cast<float>(image.sprite->width) /
                                   static_cast<float>(image.sprite->height));
    }
    std::vector<ImageVertex> out;
    float amount = image.type == ImageType::Filled ? image.fillAmount() : 1.0f;
    if (amount <= 0)
        return out;
    if (amount >= 1) {
        AddQuad(out, rect, {0, 0}, {1, 1});
        return out;
    }
    // The amount is strictly between 0 and 1 here. For straight fills an origin other than Right
    // or Top counts as Left or Bottom; 0.25 from the right keeps u from 0.75 to 1.
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            if (image.fillOrigin == FillOrigin::Right) {
                AddQuad(out, rect, {1 - amount, 0}, {1, 1});
            } else {
                AddQuad(out, rect, {0, 0}, {amount, 1});
            }
            break;
        case FillMethod::Vertical:
            if (image.fillOrigin == FillOrigin::Top) {
                AddQuad(out, rect, {0, 1 - amount}, {1, 1});
            } else {
                AddQuad(out, rect, {0, 0}, {1, amount});
            }
            break;
        case FillMethod::Radial360:
            AddPie(out, rect, image);
            break;
    }
    return out;
}

}  // namespace rs
