// The surface-painting kit: where a sphere lands on a box's picture (checked
// against the texture coordinates the box is drawn with), what a brush
// writes, how a spray finds its target, and how the counter and its gauge
// read the result.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/primitive_mesh.h"
#include "platform/painting/change_counter.h"
#include "platform/painting/counter_fill.h"
#include "platform/painting/paint_sphere.h"
#include "platform/painting/paintable_texture.h"
#include "platform/painting/surface_texels.h"
#include "platform/physics/collider.h"
#include "platform/physics/queries.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_test.h"
#include "support/log_capture.h"

namespace rs {
namespace {

using testing::EngineTest;
using Texel = std::pair<int, int>;

// Tests that don't set a picture size use this one for both width and height.
constexpr int kSize = PaintableTexture::kDefaultSize;
const Color kDirt = Color::FromBytes(110, 85, 60);
const Color kClean = Color::FromBytes(230, 230, 235);

// Collects the texels a sphere covers on a square picture of kSize. Being a set, it counts a texel
// once even when the sphere reaches it on more than one face.
std::set<Texel> TexelsIn(const Transform& at, Vec3 centre, float radius,
                         PrimitiveType shape = PrimitiveType::Box) {
    std::set<Texel> found;
    ForEachTexelInSphere(at, shape, kSize, kSize, centre, radius, [&](int x, int y) {
        found.insert({x, y});
    });
    return found;
}

// ---- Where a sphere lands ----------------------------------------------------

struct ShapePose {
    const char* name;
    PrimitiveType shape;
    Vec3 position;
    Vec3 angles;
    float scale;  // uniform here; stretched faces are the next test's business
};

// Each pose runs as a test of its own, so a failure names the shape and pose.
class SurfaceTexelsTest : public EngineTest, public ::testing::WithParamInterface<ShapePose> {};

// Every corner of every face, as the renderer draws it: a small sphere a
// little way in from the corner marks the texel the mesh's texture
// coordinates put there (rows of the picture run from the top, v from the
// bottom), and nothing else.
TEST_P(SurfaceTexelsTest, a_sphere_near_a_face_corner_marks_the_texel_the_mesh_draws_there) {
    const ShapePose& pose = GetParam();
    Transform& box = make("Shape").transform();
    box.setPosition(pose.position);
    box.setEulerAngles(pose.angles);
    box.setLocalScale(Vec3(pose.scale));
    const MeshData& mesh = PrimitiveMesh(pose.shape);
    // An empty mesh would skip the loop below and let the test pass without checking anything.
    ASSERT_FALSE(mesh.vertices.empty());
    for (const MeshVertex& corner : mesh.vertices) {
        SCOPED_TRACE(::testing::Message()
                     << "corner " << corner.position.x << "," << corner.position.y << ","
                     << corner.position.z << " normal " << corner.normal.x << "," << corner.normal.y
                     << "," << corner.normal.z);
        // A tenth of the way to the face's middle, where the drawn texture
        // coordinates are a tenth of the way to (0.5, 0.5).
        const float in = 0.1f;
        // The box spans -0.5 to 0.5, so half the normal is the middle of its face; the quad is
        // centred on its own origin.
        const Vec3 faceMiddle = pose.shape == PrimitiveType::Box ? corner.normal * 0.5f : Vec3(0);
        // For the box corner (0.5, 0.5, 0.5) with normal +x, the middle is (0.5, 0, 0) and the
        // point becomes (0.5, 0.45, 0.45), still on the face.
        const Vec3 local = corner.position + (faceMiddle - corner.position) * in;
        const Vec2 uv = corner.uv + (Vec2(0.5f) - corner.uv) * in;
        // A uv of (0, 0) has become (0.05, 0.05) by now, which gives column 0.05 * kSize and row
        // 0.95 * kSize.
        const Texel expected{static_cast<int>(uv.x * kSize), static_cast<int>((1 - uv.y) * kSize)};
        // Wide enough to hold a texel centre, too small to reach another face.
        const float radius = 0.75f * pose.scale / kSize;
        // The local point goes through the full pose here, while the expected texel came from the
        // unposed mesh, so position, rotation and scale all have to cancel out. No point of a
        // picture is more than 0.71 texels from a texel centre, so a radius of 0.75 texels holds
        // at least one.
        const std::set<Texel> marked = TexelsIn(box, box.TransformPoint(local), radius, pose.shape);
        ASSERT_FALSE(marked.empty());
        for (const Texel& texel : marked) {
            // One texel of slack is needed because the sphere can also reach the centre of a
            // neighbouring texel.
            EXPECT_LE(std::abs(texel.first - expected.first), 1);
            EXPECT_LE(std::abs(texel.second - expected.second), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, SurfaceTexelsTest,
    ::testing::Values(ShapePose{"box", PrimitiveType::Box, {0, 0, 0}, {0, 0, 0}, 1},
                      ShapePose{"turned_box", PrimitiveType::Box, {3, 0.8f, -2}, {0, 35, 0}, 1},
                      ShapePose{
                          "tilted_large_box", PrimitiveType::Box, {-1, 2, 5}, {20, -70, 10}, 3},
                      ShapePose{"quad", PrimitiveType::Quad, {0, 0, 0}, {0, 0, 0}, 1},
                      ShapePose{"turned_quad", PrimitiveType::Quad, {2, 1, 4}, {0, -90, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, a_sphere_makes_a_round_mark_in_metres_on_a_long_box) {
    Transform& box = make("Body").transform();
    box.setLocalScale({4, 1, 1});
    // Half a metre round the middle of the top: on a 4 x 1 face that is a
    // disc of about a fifth of it, not three quarters as in unscaled texture space.
    const std::set<Texel> marked = TexelsIn(box, {0, 0.5f, 0}, 0.5f);
    // The disc covers 3.14159 * 0.25 = 0.785 of the face's 4 square metres, or 0.196 of the
    // picture. The 6 % tolerance below takes up the texels cut by the rim.
    const float expected = 3.14159f * 0.25f / 4.0f * kSize * kSize;
    EXPECT_NEAR(static_cast<float>(marked.size()), expected, expected * 0.06f);
}

TEST_F(EngineTest, a_sphere_clear_of_the_box_marks_nothing) {
    Transform& box = make("Body").transform();
    box.setLocalScale({2, 1, 4});
    EXPECT_TRUE(TexelsIn(box, {0, 1.2f, 0}, 0.65f).empty());  // 0.7 m above the top
    EXPECT_TRUE(TexelsIn(box, {0, 0, 0}, 0.3f).empty());      // inside, short of every face
    // The same centre with a radius just over the 0.7 m gap does reach the top.
    EXPECT_FALSE(TexelsIn(box, {0, 1.2f, 0}, 0.75f).empty());
}

// ---- The painted picture -----------------------------------------------------

class PaintingTest : public EngineTest {
  protected:
    PaintingTest() {
        dirty = Texture::Solid("dirty", 16, 16, kDirt);
        clean = Texture::Solid("clean", 32, 32, kClean);
        GameObject& object = CreatePrimitive(PrimitiveType::Box, "Body");
        // The body spans x -1 to 1, y -0.5 to 0.5 and z -2 to 2; the points painted in the tests
        // below are chosen from these bounds.
        object.transform().setLocalScale({2, 1, 4});
        // The dirt is put on the material before the paintable component is added, so it is there
        // whenever that component reads its starting picture.
        object.GetComponent<MeshRenderer>()->material.texture = dirty;
        body = &object;
        paintable = &object.AddComponent<PaintableTexture>();
        counter = &object.AddComponent<ChangeCounter>();
        brush = &make("Brush").AddComponent<PaintSphere>();
        brush->blendMode = PaintBlend::ReplaceCustom;
        brush->texture = clean;
        brush->target = &object;
    }

    // Paints every spot of the body, a sphere at a time.
    void PaintAll() {
        // Spheres sit 0.25 m apart, so no point of a face is more than about 0.18 m from the
        // nearest centre, and a radius of 0.4 leaves no gaps. The radius stays changed after the
        // call.
        brush->radius = 0.4f;
        // 0.25 and its multiples are exact in a float, so the loops do reach their upper bounds
        // and the far faces get painted.
        for (float x = -1; x <= 1; x += 0.25f)
            for (float y = -0.5f; y <= 0.5f; y += 0.25f)
                for (float z = -2; z <= 2; z += 0.25f)
                    brush->PaintAt({x, y, z});
    }

    TexturePtr dirty, clean;
    GameObject* body = nullptr;
    PaintableTexture* paintable = nullptr;
    ChangeCounter* counter = nullptr;
    PaintSphere* brush = nullptr;
};

TEST_F(PaintingTest, paints_a_copy_of_the_material_picture_and_never_the_shared_one) {
    ASSERT_GT(brush->PaintAt({1, 0, 0}), 0);
    const TexturePtr& drawn = body->GetComponent<MeshRenderer>()->material.texture;
    // The renderer must draw the very texture being painted, or strokes would not show.
    EXPECT_EQ(drawn, paintable->texture());
    EXPECT_NE(drawn, dirty);
    EXPECT_EQ(drawn->width, kSize);
    EXPECT_EQ(dirty->GetPixel(8, 8), kDirt) << "the shared dirty picture is untouched";
    // The starting picture is kept apart from the painted one: the same texel is still dirt here
    // and clean in the drawn texture.
    EXPECT_EQ(paintable->original()->GetPixel(32, 32), kDirt);
    EXPECT_EQ(drawn->GetPixel(32, 32), kClean) << "the middle of the +x face";
}

TEST_F(PaintingTest, a_stroke_touches_the_picture_only_when_it_changes_a_texel) {
    brush->PaintAt({1, 0, 0});
    // The version stands for writes to the texture. A stroke that changes no texel must leave it
    // alone, whether it lands on a clean spot or misses the body.
    const uint64_t after = paintable->texture()->version;
    EXPECT_EQ(brush->PaintAt({1, 0, 0}), 0) << "already clean there";
    EXPECT_EQ(paintable->texture()->version, after) << "nothing for the renderer to upload";
    EXPECT_EQ(brush->PaintAt({0, 5, 0}), 0) << "nowhere near";
    EXPECT_EQ(paintable->texture()->version, after);
}

TEST_F(EngineTest, a_shape_that_is_not_a_box_or_quad_is_refused_once_with_its_name) {
    testing::LogCapture log;
    GameObject& ball = CreatePrimitive(PrimitiveType::Sphere, "Ball");
    auto& paintable = ball.AddComponent<PaintableTexture>();
    auto& brush = make("Brush").AddComponent<PaintSphere>();
    brush.target = &ball;
    EXPECT_EQ(brush.PaintAt({0, 0, 0}), 0);
    // The second attempt is there for the log check below: two strokes, but only one warning.
    EXPECT_EQ(brush.PaintAt({0, 0, 0}), 0);
    EXPECT_FALSE(paintable.isActive());
    EXPECT_EQ(log.Count(LogLevel::Warning, {"'Ball'", "Sphere", "boxes and quads"}), 1);
}

// A model of two faces side by side, sharing one material: each face paints
// and counts on a picture of its own.
class PaintableModelTest : public EngineTest {
  protected:
    PaintableModelTest() {
        // Both faces point at this one material, so painting straight into its texture would show
        // on both.
        shared = std::make_shared<Material>();
        shared->texture = Texture::Solid("dirty", 8, 8, kDirt);
        model = &make("Model");
        for (int i = 0; i < 2; ++i) {
            GameObject& face = CreatePrimitive(PrimitiveType::Quad, "Face" + std::to_string(i),
                                               &model->transform());
            // The faces are 2 m wide and centred at x -1 and 1, so they meet at x = 0.
            face.transform().setLocalPosition({i == 0 ? -1.0f : 1.0f, 0, 0});
            face.transform().setLocalScale({2, 1, 1});
            face.GetComponent<MeshRenderer>()->sharedMaterial = shared;
            auto& picture = face.AddComponent<PaintableTexture>();
            picture.width = i == 0 ? 32 : 16;  // the same size of face, half the texels
            picture.height = 16;
            faces[i] = &picture;
        }
        counter = &model->AddComponent<ChangeCounter>();
        brush = &make("Brush").AddComponent<PaintSphere>();
        // No blend mode is set in this fixture; the tests expect the default to write this plain
        // colour.
        brush->color = kClean;
        // The target is the parent, which has no picture itself; the brush has to find the
        // paintable faces beneath it.
        brush->target = model;
    }
    std::shared_ptr<Material> shared;
    GameObject* model = nullptr;
    PaintableTexture* faces[2] = {};
    ChangeCounter* counter = nullptr;
    PaintSphere* brush = nullptr;
};

TEST_F(PaintableModelTest, each_face_paints_its_own_copy_and_the_shared_material_stays) {
    brush->radius = 0.3f;
    ASSERT_GT(brush->PaintAt({-1, 0, 0}), 0);
    // (16, 8) is the middle of this 32 x 16 picture, and (8, 8) that of the other, 16 x 16 one.
    EXPECT_EQ(faces[0]->texture()->GetPixel(16, 8), kClean);
    EXPECT_EQ(faces[1]->texture()->GetPixel(8, 8), kDirt) << "the other face is a metre away";
    EXPECT_NE(faces[0]->texture(), faces[1]->texture());
    for (PaintableTexture* face : faces) {
        const MeshRenderer& drawn = *face->GetComponent<MeshRenderer>();
        // A face switches from the shared material to its own once it is painted on, and this
        // holds for the face the brush missed as well.
        EXPECT_FALSE(drawn.sharedMaterial) << "each face draws a material of its own";
        EXPECT_EQ(drawn.material.texture, face->texture());
    }
    EXPECT_EQ(shared->texture->GetPixel(4, 4), kDirt) << "the shared material keeps its picture";
}

TEST_F(PaintableModelTest, the_counter_counts_every_texel_of_every_face_once) {
    // 512 texels on the first face and 256 on the second make 768: the faces are weighted by
    // texels, not by area.
    EXPECT_EQ(counter->total(), 32 * 16 + 16 * 16);
    // The farthest corner of the model is about 2.06 m from its middle, so a radius of 3 covers
    // both faces in one stroke.
    brush->radius = 3;  // the whole model
    brush->PaintAt({0, 0, 0});
    EXPECT_FLOAT_EQ(counter->ratio(), 1);
}

TEST_F(PaintableModelTest, a_spray_wets_the_nearest_face_it_meets) {
    brush->transform().setPosition({1, 0, -3});  // in front of the second face, facing it
    brush->reach = 5;
    brush->radius = 0.3f;
    Vec3 at;
    ASSERT_TRUE(brush->SprayPoint(at));
    EXPECT_NEAR(at.z, 0, 1e-4f);
    // There is no PaintAt call here: an active brush sprays along its forward axis by itself as
    // frames run.
    runFrames(1);
    EXPECT_EQ(faces[1]->texture()->GetPixel(8, 8), kClean);
    EXPECT_EQ(faces[0]->texture()->GetPixel(16, 8), kDirt);
}

struct BlendCase {
    const char* name;
    PaintBlend blend;
    uint8_t channels;
    Color expected;
};

class BrushBlendTest : public PaintingTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BrushBlendTest, writes_its_colour_or_picture_on_its_channels_only) {
    const BlendCase& c = GetParam();
    brush->blendMode = c.blend;
    brush->channels = c.channels;
    // The picture cases get a white brush colour and expect the picture's own bytes; the colour
    // cases get a green found in neither picture.
    brush->color = c.blend == PaintBlend::Replace ? Color::FromBytes(10, 200, 30) : Color::White();
    brush->PaintAt({1, 0, 0});
    EXPECT_EQ(paintable->texture()->GetPixel(32, 32), c.expected);
}

// Channels left out keep the dirt's bytes (110, 85, 60). Red only takes 230 from the clean picture
// and leaves 85 and 60; green and blue take 200 and 30 from the brush and leave 110.
INSTANTIATE_TEST_SUITE_P(
    Blends, BrushBlendTest,
    ::testing::Values(
        BlendCase{"clean_picture", PaintBlend::ReplaceCustom, PaintChannels::All, kClean},
        BlendCase{"clean_red_only", PaintBlend::ReplaceCustom, PaintChannels::Red,
                  Color::FromBytes(230, 85, 60)},
        BlendCase{"colour", PaintBlend::Replace, PaintChannels::All, Color::FromBytes(10, 200, 30)},
        BlendCase{"colour_green_blue", PaintBlend::Replace,
                  PaintChannels::Green | PaintChannels::Blue, Color::FromBytes(110, 200, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintingTest, a_custom_blend_without_a_picture_paints_nothing) {
    brush->texture = nullptr;
    EXPECT_EQ(brush->PaintAt({1, 0, 0}), 0);
    // This texture claims 8 x 8 texels but stores none, so the brush has to check the pixels and
    // not just the pointer or the size.
    auto broken = std::make_shared<Texture>();
    broken->width = broken->height = 8;  // no pixels behind the size
    brush->texture = broken;
    EXPECT_EQ(brush->PaintAt({1, 0, 0}), 0);
}

// ---- The spray ------------------------------------------------------------------

// The brush stands 5 m in front of the body's -z face, looking at it.
class SprayTest : public PaintingTest {
  protected:
    SprayTest() {
        // The body is 4 m deep, so its near face lies at z = 7 - 2 = 5, one metre inside the reach
        // of 6.
        body->transform().setPosition({0, 0, 7});
        brush->transform().setPosition({0, 0, 0});
        brush->reach = 6;
        brush->radius = 0.4f;
    }
    int cleaned() { return counter->changed(); }
};

TEST_F(SprayTest, wets_the_target_where_its_axis_meets_it_and_not_beyond_its_reach) {
    runFrames(1);
    EXPECT_GT(cleaned(), 0);
    Vec3 at;
    ASSERT_TRUE(brush->SprayPoint(at));
    EXPECT_NEAR(at.z, 5, 1e-3f) << "on the face";

    const int before = cleaned();
    brush->reach = 4;
    // Moving matters: on the spot already cleaned, a spray that wrongly landed would change
    // nothing and go unnoticed. The new axis is 0.54 m from the old one, more than the 0.4 radius.
    brush->transform().setPosition({0.5f, 0.2f, 0});  // a fresh spot, out of reach
    runFrames(1);
    EXPECT_EQ(cleaned(), before);
}

TEST_F(SprayTest, a_spray_just_beside_the_target_still_wets_its_edge) {
    // The axis itself misses the body, whose side is at x = 1; the spray still marks it because
    // the 0.2 m gap is less than the radius of 0.4.
    brush->transform().setPosition({1.2f, 0, 0});  // 0.2 m clear of the +x side
    runFrames(1);
    EXPECT_GT(cleaned(), 0);
}

TEST_F(SprayTest, a_wall_in_between_shadows_the_target_and_a_trigger_does_not) {
    GameObject& wall = make("Wall");
    wall.transform().setPosition({0, 0, 2.5f});
    auto& box = wall.AddComponent<BoxCollider>();
    box.size = {4, 4, 0.2f};
    // Makes the wall's new position known to physics queries before the first spray looks along
    // its axis.
    Physics::SyncTransforms();
    runFrames(1);
    EXPECT_EQ(cleaned(), 0);
    // Only the trigger flag changes, so the paint in the next frame shows that the solid wall was
    // what held the spray back.
    box.isTrigger = true;
    runFrames(1);
    EXPECT_GT(cleaned(), 0);
}

TEST_F(SprayTest, an_inactive_brush_or_a_destroyed_target_paints_nothing) {
    brush->gameObject().SetActive(false);
    runFrames(1);
    EXPECT_EQ(cleaned(), 0);
    brush->gameObject().SetActive(true);
    Destroy(*body);
    runFrames(2);
    // The counter went with the body, so cleaned() must not be called any more. The brush's own
    // reference reads as empty instead of dangling.
    EXPECT_FALSE(brush->target);
}

// ---- Counting and the gauge ----------------------------------------------------

TEST_F(PaintingTest, the_counter_measures_the_share_changed_since_the_start) {
    // All six sides of the box share one picture, so the total is a single picture's texels.
    EXPECT_EQ(counter->total(), kSize * kSize);
    EXPECT_FLOAT_EQ(counter->ratio(), 0);
    brush->PaintAt({1, 0, 0});
    const float some = counter->ratio();
    EXPECT_GT(some, 0);
    EXPECT_LT(some, 0.5f);
    PaintAll();
    EXPECT_FLOAT_EQ(counter->ratio(), 1);
}

TEST_F(PaintingTest, the_counter_ignores_changes_within_its_threshold) {
    brush->blendMode = PaintBlend::Replace;
    brush->color = Color::FromBytes(118, 85, 60);  // 8 steps of red from the dirt
    PaintAll();
    // The red step is 8 / 255 = 0.031, below a threshold of 0.05 and above 0.02. Nothing is
    // painted between the two checks, so the ratio has to follow the threshold alone.
    counter->threshold = 0.05f;
    EXPECT_FLOAT_EQ(counter->ratio(), 0);
    counter->threshold = 0.02f;
    EXPECT_FLOAT_EQ(counter->ratio(), 1);
}

TEST_F(PaintingTest, the_counter_compares_with_a_reference_when_given_one) {
    // With a reference the meaning turns round: the ratio is the share that still differs from it,
    // so it falls from 1 to 0 as the body is cleaned.
    counter->reference = clean;
    EXPECT_FLOAT_EQ(counter->ratio(), 1) << "all dirt differs from the clean picture";
    PaintAll();
    EXPECT_FLOAT_EQ(counter->ratio(), 0);
}

class CounterFillTest : public PaintingTest {
  protected:
    // Sets up a gauge at zero with its CounterFill on the same object, fed by the body's counter.
    CounterFillTest() {
        GameObject& object = CreateUiObject("Gauge");
        gauge = &object.AddComponent<Image>();
        gauge->type = ImageType::Filled;
        gauge->setFillAmount(0);
        fill = &object.AddComponent<CounterFill>();
        fill->SetFirstCounter(counter);
    }
    Image* gauge = nullptr;
    CounterFill* fill = nullptr;
};

TEST_F(CounterFillTest, shows_the_counted_share_or_its_complement) {
    brush->PaintAt({1, 0, 0});
    runFrames(1);
    const float share = counter->ratio();
    EXPECT_FLOAT_EQ(gauge->fillAmount(), share);
    // The count does not move in this step, yet switching the flag has to reach the gauge within a
    // frame.
    fill->inverse = true;
    runFrames(1);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1 - share);
}

TEST_F(CounterFillTest, a_reset_from_outside_holds_until_the_counter_moves) {
    brush->PaintAt({1, 0, 0});
    runFrames(1);
    gauge->setFillAmount(0);
    // The count stands still during these frames, and the fill must not write its old share back
    // over the reset.
    runFrames(3);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0);
    // This spot is about 1.55 m from the first, so fresh texels are certain to change and the
    // gauge takes up the full ratio again.
    brush->PaintAt({1, 0.4f, 1.5f});
    runFrames(1);
    EXPECT_GT(gauge->fillAmount(), 0);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), counter->ratio());
}

TEST_F(CounterFillTest, added_steps_stay_on_top_of_the_count_until_a_new_counter_comes) {
    fill->AddToFill(0.3f);
    // No frame has run since AddToFill, so the step must show straight away.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.3f) << "at once";
    brush->PaintAt({1, 0, 0});
    runFrames(1);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), counter->ratio() + 0.3f);
    PaintAll();
    runFrames(1);
    // The count of 1 plus the added 0.3 would give 1.3, which is held at 1.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1) << "never past full";

    GameObject& next = CreatePrimitive(PrimitiveType::Box, "NextBody");
    next.AddComponent<PaintableTexture>();
    // A new counter also discards the added step: the untouched body gives 0, where a kept step
    // would show 0.3.
    fill->SetFirstCounter(&next.AddComponent<ChangeCounter>());
    runFrames(1);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0);
}

TEST_F(CounterFillTest, a_gauge_whose_counters_are_gone_is_left_alone) {
    brush->PaintAt({1, 0, 0});
    runFrames(1);
    Destroy(*body);
    // The body and its counter go at the end of this frame. From then on a value set by hand has
    // to stay, instead of being pulled to 0 or to the last share.
    runFrames(1);
    gauge->setFillAmount(0.5f);
    runFrames(2);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.5f);
}

}  // namespace
}  // namespace rs
