// Triggers and overlap queries answer from the shapes' geometry where they can; the answer must
// be GJK's, touching included: faces resting on each other do not overlap, sinking a millimetre
// in does, and a box's edges and corners are rounded by its margin.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/primitive_overlap.h"

namespace rs::detail {
namespace {

using Kind = RoundedCore::Kind;

// Sets just the centre and the radius; kind, axes and half extents stay as RoundedCore defaults
// them.
RoundedCore Sphere(const Vec3& center, float radius) {
    RoundedCore core;
    core.center = center;
    core.radius = radius;
    return core;
}

// Upright in its own axes; `halfSegment` from its centre to a cap's centre.
RoundedCore Capsule(const Vec3& center, const Quat& rotation, float halfSegment, float radius) {
    // The segment has extent along its own y only, so the capsule reaches halfSegment + radius
    // from its centre: 0.5 and 0.2 give 0.7.
    RoundedCore core;
    core.kind = Kind::Segment;
    core.center = center;
    core.axes = glm::mat3_cast(rotation);
    core.half = {0, halfSegment, 0};
    core.radius = radius;
    return core;
}

// `halfSize` to the outside of its faces, its edges rounded by `margin`.
RoundedCore Box(const Vec3& center, const Quat& rotation, const Vec3& halfSize, float margin) {
    // The core shrinks by the margin and the radius adds it back: a half size of 1 with margin
    // 0.04 gives a core of 0.96 whose faces still stand at 1. A margin above a half size makes
    // that core extent negative, and the last test builds such boxes.
    RoundedCore core;
    core.kind = Kind::Box;
    core.center = center;
    core.axes = glm::mat3_cast(rotation);
    core.half = halfSize - Vec3(margin);
    core.radius = margin;
    return core;
}

// glm::angleAxis expects a unit axis, so callers may pass {1, 1, 0} as it is, but not a zero axis,
// which has no direction to normalise.
Quat Turn(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

constexpr Quat kUpright{1, 0, 0, 0};

// A turn drawn at random (upright for the rare draw too short to normalise).
Quat RandomRotation(std::mt19937& random) {
    // Braced initialisers are evaluated left to right, so the four draws keep their order. The
    // result must have unit length for mat3_cast to yield a pure rotation without scaling.
    std::uniform_real_distribution<float> unit(-1, 1);
    const Quat q{unit(random), unit(random), unit(random), unit(random)};
    return glm::length(q) < 1e-3f ? kUpright : glm::normalize(q);
}

// Two boxes with this margin meet once their cores come closer than 0.08, which the crossed-edge
// cases below rely on.
constexpr float kMargin = 0.04f;

// One pair with the answer worked out by hand; `what` labels the failure message.
struct Case {
    std::string what;
    RoundedCore a;
    RoundedCore b;
    bool overlap;
};

// Holds both GjkOverlap and ExactOverlap to hand-worked answers. The sphere pairs bracket the
// depth that starts to count: two radii of 0.5 at 0.9995 are half a millimetre in and must not
// overlap, at 0.998 they are two millimetres in and must.
TEST(PrimitiveOverlap, agrees_with_gjk_on_pairs_touching_sinking_in_and_apart) {
    // A point on the box core's edge, not on its outer corner. A sphere of radius 0.46 touches the
    // rounding when its centre is 0.46 + 0.04 = 0.5 from here; at 0.497 it is 3 mm in. A centre at
    // (1.32, 1.32) is 0.36·√2 = 0.509 away and clear, though a sharp edge at (1, 1) would be only
    // 0.453 away and hit.
    const Vec3 corner = Vec3(1 - kMargin, 1 - kMargin, 0);
    const Vec3 outward = glm::normalize(Vec3(1, 1, 0));
    const RoundedCore box = Box({0, 0, 0}, kUpright, {1, 1, 1}, kMargin);
    const RoundedCore cube = Box({0, 0, 0}, kUpright, {0.5f, 0.5f, 0.5f}, kMargin);
    // Turned so an edge runs along x on top; its core's edge stands 0.46·√2 above its centre.
    const RoundedCore ridgeAlongX =
        Box({0, 0, 0}, Turn(45, {1, 0, 0}), {0.5f, 0.5f, 0.5f}, kMargin);
    // Distances are chosen so the margin decides. The crossed edges have cores 2·0.46·√2 = 1.301
    // apart at contact, so a gap of 0.085 clears the two margins' 0.08 and 0.07 does not. A cube
    // turned 45 degrees at 1.2 has its core's edge at 1.2 - 0.651 = 0.549 and its rounded edge at
    // 0.509, just off the face at 0.5, where a sharp edge would reach 0.493.
    const std::vector<Case> cases = {
        {"spheres apart", Sphere({0, 0, 0}, 0.5f), Sphere({1.2f, 0, 0}, 0.5f), false},
        {"spheres touching", Sphere({0, 0, 0}, 0.5f), Sphere({1, 0, 0}, 0.5f), false},
        {"spheres in by half the depth", Sphere({0, 0, 0}, 0.5f), Sphere({0.9995f, 0, 0}, 0.5f),
         false},
        {"spheres in by twice the depth", Sphere({0, 0, 0}, 0.5f), Sphere({0.998f, 0, 0}, 0.5f),
         true},
        {"spheres on one centre", Sphere({1, 2, 3}, 0.5f), Sphere({1, 2, 3}, 0.1f), true},
        {"sphere resting on a box's face", box, Sphere({0, 1.5f, 0}, 0.5f), false},
        {"sphere sunk into a box's face", box, Sphere({0, 1.498f, 0}, 0.5f), true},
        {"sphere inside a box", box, Sphere({0.2f, 0.1f, 0}, 0.1f), true},
        {"sphere off a box's rounded edge", box, Sphere(corner + outward * 0.5f, 0.46f), false},
        {"sphere into a box's rounded edge", box, Sphere(corner + outward * 0.497f, 0.46f), true},
        {"sphere where a sharp edge would be", box, Sphere({1.32f, 1.32f, 0}, 0.46f), false},
        {"crossed capsules touching", Capsule({0, 0, 0}, kUpright, 0.5f, 0.2f),
         Capsule({0, 0, 0.4f}, Turn(90, {0, 0, 1}), 0.5f, 0.2f), false},
        {"crossed capsules sunk in", Capsule({0, 0, 0}, kUpright, 0.5f, 0.2f),
         Capsule({0, 0, 0.397f}, Turn(90, {0, 0, 1}), 0.5f, 0.2f), true},
        {"parallel capsules side by side", Capsule({0, 0, 0}, kUpright, 0.5f, 0.2f),
         Capsule({0.39f, 0.3f, 0}, kUpright, 0.5f, 0.2f), true},
        {"capsules end to end", Capsule({0, 0, 0}, kUpright, 0.5f, 0.2f),
         Capsule({0, 1.41f, 0}, kUpright, 0.5f, 0.2f), false},
        {"sphere on a capsule's cap", Capsule({0, 0, 0}, Turn(30, {1, 0, 1}), 0.5f, 0.2f),
         Sphere(Turn(30, {1, 0, 1}) * Vec3(0, 0.5f + 0.2f + 0.3f - 0.002f, 0), 0.3f), true},
        {"capsule standing on a box", box, Capsule({0.3f, 1.7f, 0.3f}, kUpright, 0.5f, 0.2f),
         false},
        {"capsule sunk into a box", box, Capsule({0.3f, 1.695f, 0.3f}, kUpright, 0.5f, 0.2f), true},
        {"capsule lying across a box's edge", box,
         Capsule({1.1f, 1.1f, 0}, Turn(90, {1, 0, 0}), 0.8f, 0.1f), false},
        {"capsule lying into a box's edge", box,
         Capsule({1.05f, 1.05f, 0}, Turn(90, {1, 0, 0}), 0.8f, 0.1f), true},
        {"boxes face to face", cube, Box({1, 0, 0}, kUpright, {0.5f, 0.5f, 0.5f}, kMargin), false},
        {"boxes sunk in", cube, Box({0.998f, 0.3f, 0}, kUpright, {0.5f, 0.5f, 0.5f}, kMargin),
         true},
        {"boxes apart", cube, Box({1.2f, 0, 0}, Turn(20, {1, 1, 0}), {0.5f, 0.5f, 0.5f}, kMargin),
         false},
        {"box turned into another", cube,
         Box({0.9f, 0, 0}, Turn(45, {0, 1, 0}), {0.5f, 0.5f, 0.5f}, kMargin), true},
        {"box's rounded edge near another's face", cube,
         Box({1.2f, 0, 0}, Turn(45, {0, 1, 0}), {0.5f, 0.5f, 0.5f}, kMargin), false},
        {"box's edge through another's face", cube,
         Box({0.5f + 0.5f * std::sqrt(2.0f) - 0.1f, 0, 0}, Turn(45, {0, 1, 0}), {0.5f, 0.5f, 0.5f},
             kMargin),
         true},
        {"crossed edges apart", ridgeAlongX,
         Box({0, 1.301f + 0.085f, 0}, Turn(45, {0, 0, 1}), {0.5f, 0.5f, 0.5f}, kMargin), false},
        {"crossed edges closer than the margins", ridgeAlongX,
         Box({0, 1.301f + 0.07f, 0}, Turn(45, {0, 0, 1}), {0.5f, 0.5f, 0.5f}, kMargin), true},
        {"thin shelf under a box", Box({0, -0.51f, 0}, kUpright, {1, 0.01f, 1}, 0.001f), cube,
         false},
        {"thin shelf in a box", Box({0, -0.48f, 0}, kUpright, {1, 0.01f, 1}, 0.001f), cube, true},
    };
    for (const Case& c : cases) {
        // GJK has to answer each case, which shows the table itself is right before the geometry
        // is measured against it.
        EXPECT_EQ(GjkOverlap(c.a, c.b), c.overlap) << c.what << " (GJK)";
        // Both orders are tried because the answer must not depend on which shape comes first.
        for (const auto& [first, second] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
            const std::optional<bool> exact = ExactOverlap(first, second);
            // An empty result means the geometry left the pair undecided, which is allowed here;
            // the next test limits how often it may happen.
            if (exact) {
                EXPECT_EQ(*exact, c.overlap) << c.what;
            }
        }
    }
}

// Spheres and capsules against anything but a box, and points against boxes, are always
// settled by geometry; boxes mostly are, far apart or well inside each other.
TEST(PrimitiveOverlap, agrees_with_gjk_on_random_pairs_and_settles_most_of_them) {
    // A fixed seed repeats the same pairs from run to run of one build, so a reported pair index
    // can be found again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_real_distribution<float> size(0.05f, 1);
    auto randomRotation = [&] { return RandomRotation(random); };
    // Kinds 0, 1 and 2 are sphere, capsule and box. Centres fall in a cube two units wide, close
    // enough to the shapes' sizes to give both overlapping and separate pairs.
    auto randomShape = [&](int kind) {
        const Vec3 center{unit(random), unit(random), unit(random)};
        switch (kind) {
            case 0:
                return Sphere(center, size(random) * 0.6f);
            case 1:
                return Capsule(center, randomRotation(), size(random), size(random) * 0.4f);
            default: {
                // The margin is a tenth of the smallest half size, capped at 0.04, so the core
                // keeps a positive extent: 0.05 gives 0.005, and 0.4 or more gives 0.04.
                const Vec3 half{size(random), size(random), size(random)};
                const float margin =
                    std::clamp(std::min({half.x, half.y, half.z}) * 0.1f, 0.0005f, 0.04f);
                return Box(center, randomRotation(), half, margin);
            }
        }
    };
    int unsettled = 0;
    int pairs = 0;
    for (int kindA = 0; kindA < 3; ++kindA) {
        // Starting at kindA covers each combination once: six of them, 400 pairs each, 2400 in
        // all.
        for (int kindB = kindA; kindB < 3; ++kindB) {
            for (int i = 0; i < 400; ++i, ++pairs) {
                const RoundedCore a = randomShape(kindA);
                const RoundedCore b = randomShape(kindB);
                const std::optional<bool> exact = ExactOverlap(a, b);
                if (!exact) {
                    // Only a pair with a box in it and no point may stay undecided, so a sphere or
                    // two capsules coming back empty is a failure.
                    EXPECT_TRUE((a.kind == Kind::Box || b.kind == Kind::Box) &&
                                a.kind != Kind::Point && b.kind != Kind::Point);
                    ++unsettled;
                    continue;
                }
                EXPECT_EQ(*exact, GjkOverlap(a, b))
                    << "kinds " << kindA << ", " << kindB << ", pair " << i;
            }
        }
    }
    // With 2400 pairs the limit is 120, so at least 2281 must be settled. Without it, an
    // ExactOverlap that left every box pair but those with points undecided would still pass.
    EXPECT_LT(unsettled, pairs / 20);
}

// A capsule or a box whose centre lies well inside a box is settled at once; the answer must be
// the one the axes give, for small parts and for zones tens of metres wide alike.
TEST(PrimitiveOverlap, a_core_well_inside_a_box_gets_the_answer_the_axes_give) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_real_distribution<float> share(0, 1);
    auto randomRotation = [&] { return RandomRotation(random); };
    int inside = 0;
    // The scale multiplies sizes and positions, but the margin stays capped at 0.04, so its share
    // of the box changes from one scale to the next.
    for (float scale : {0.05f, 1.0f, 30.0f}) {
        for (int i = 0; i < 2000; ++i) {
            const Vec3 half =
                Vec3(0.05f + share(random), 0.05f + share(random), 0.05f + share(random)) * scale;
            const float margin = std::clamp(std::min({half.x, half.y, half.z}) * 0.1f, 0.0f, 0.04f);
            const Vec3 center = Vec3(unit(random), unit(random), unit(random)) * scale * 2.0f;
            const Quat turn = i % 4 == 0 ? kUpright : randomRotation();
            const RoundedCore box = Box(center, turn, half, margin);
            // The other's centre anywhere from deep inside to just past the box's side.
            const Vec3 along = Vec3(unit(random), unit(random), unit(random)) * 1.1f;
            // `along` is a fraction of the half size on each of the box's own axes: 0 is the
            // centre, 1 a face, 1.1 just outside. It is scaled first and turned afterwards, so it
            // keeps that meaning for a turned box.
            const Vec3 at = center + glm::mat3_cast(turn) * (along * half);
            const float size = (0.02f + share(random)) * scale;
            // Even pairs are capsules, odd ones boxes of uneven proportions. The margins include
            // zero, which leaves the edges sharp.
            const RoundedCore other =
                i % 2 == 0 ? Capsule(at, randomRotation(), size, size * 0.3f)
                           : Box(at, randomRotation(), Vec3(size, size * 0.5f, size * 2.0f),
                                 i % 3 == 0   ? 0.0f
                                 : i % 5 == 0 ? 0.04f  // more than a small box's size
                                              : std::min(0.04f, size * 0.25f));
            // Optionals are compared whole, so an empty result must match too: the early answer
            // may not settle a pair that the axes leave open.
            const std::optional<bool> byAxes = ExactOverlapByAxes(box, other);
            EXPECT_EQ(ExactOverlap(box, other), byAxes) << "scale " << scale << ", pair " << i;
            EXPECT_EQ(ExactOverlap(other, box), ExactOverlapByAxes(other, box))
                << "scale " << scale << ", pair " << i;
            // Adds one when the centre is within nine tenths of the half size on all three axes,
            // about 0.55 of the 6000 pairs. The check after the loops makes sure that enough pairs
            // lie deep inside to exercise the early answer.
            inside += glm::all(glm::lessThan(glm::abs(along), Vec3(0.9f)));
        }
    }
    EXPECT_GT(inside, 1000);
}

}  // namespace
}  // namespace rs::detail
