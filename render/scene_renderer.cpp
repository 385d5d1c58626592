/*
 * Draws a frame of the scene with OpenGL: shadows first, then the cameras' views, with corner
 * views kept in pictures of their own. Draw is the entry and needs Init to have succeeded. Gather
 * turns the visible renderers into items_, DrawShadowMap marks which of them receive shadows and
 * refreshes the shadow maps, and DrawCamera culls and sorts them into batches. A batch is a range
 * in records_, which is refilled and uploaded pass by pass, so it is good only until the next
 * refill. Item pointers are kept until the frame ends, so items_ must not change size after
 * Gather.
 */
#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "platform/graphics/light.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/outline.h"
#include "platform/log.h"
#include "render/caster_motion.h"
#include "render/scene_shaders.h"

namespace rs {
namespace {

// How far around the main camera the sun's shadows reach, in world units.
constexpr float kShadowRadius = 32;
// The sun's view reaches half of this, 100 units, to either side of the focus along the light.
constexpr float kShadowDepth = 200;
// The sun's view moves in steps this long as the player walks and turns, so
// the kept shadows stay good for a few steps; a whole number of texels, so
// the shadow edges stay still.
constexpr float kShadowFocusStep = 4;
// Light-space positions are pushed this many texels out along the surface
// normal before they are compared: a wall the sun grazes (the shop's fascia)
// no longer shadows itself in stripes.
constexpr float kShadowNormalOffsetTexels = 1.5f;
// One texel spans 2 * kShadowRadius / kShadowMapSize world units, so this comes to 96 /
// kShadowMapSize. The shader gets it from SetLighting, and DrawShadowMap widens its test for
// receivers by the same amount.
constexpr float kShadowNormalOffset =
    kShadowNormalOffsetTexels * 2 * kShadowRadius / SceneRenderer::kShadowMapSize;

// Covers the mesh type and the first 16 floats of the record, which are the model matrix. Colour
// and tiling are left out, so repainting a shape does not count as a new pose, while moving,
// turning or scaling it does.
uint64_t PoseDigest(PrimitiveType mesh, const float* record) {
    return Digest(Digest(kDigestStart, &mesh, sizeof mesh), record, 16 * sizeof(float));
}

// Writes 37 floats: 16 of model matrix, 9 of normal matrix and 12 of colour, emission, unlit flag,
// tiling and offset. PoseDigest relies on the matrix coming first, and whatever reads the records
// must keep to the same layout.
void FillRecord(float* out, const Mat4& model, const Material& material) {
    const float* m = &model[0][0];
    std::copy(m, m + 16, out);
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
    // shape stretched to twice its length along x needs the x of its normals halved, not doubled.
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    const float* n = &normal[0][0];
    std::copy(n, n + 9, out + 16);
    const Color& c = material.color;
    const Color& e = material.emission;
    float tail[12] = {c.r,
                      c.g,
                      c.b,
                      c.a,
                      e.r,
                      e.g,
                      e.b,
                      material.unlit ? 1.0f : 0.0f,
                      material.tiling.x,
                      material.tiling.y,
                      material.offset.x,
                      material.offset.y};
    std::copy(tail, tail + 12, out + 25);
}

// The six planes of a view-projection's box, each as (normal, distance).
struct Frustum {
    std::array<Vec4, 6> planes;

    explicit Frustum(const Mat4& m) {
        // glm indexes a matrix by column first, so a row is gathered from element i of each
        // column.
        auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        for (int axis = 0; axis < 3; ++axis) {
            // In clip space a point is inside when -w <= x <= w, which is when row 3 plus row 0
            // and row 3 minus row 0 both give zero or more for it. The y and z axes work the same
            // way.
            planes[axis * 2] = row(3) + row(axis);
            planes[axis * 2 + 1] = row(3) - row(axis);
        }
        // With unit normals a plane yields a distance in world units, which Touches can compare
        // with a radius.
        for (Vec4& plane : planes)
            plane /= glm::length(Vec3(plane));
    }

    // Rejects a sphere only when it lies wholly behind one of the planes. One that is outside near
    // a corner can still pass, which costs a needless draw but drops nothing visible.
    bool Touches(const Vec3& center, float radius) const {
        for (const Vec4& plane : planes) {
            if (glm::dot(Vec3(plane), center) + plane.w < -radius)
                return false;
        }
        return true;
    }
};

// Rounds the edges rather than the size, so views that share an edge leave no gap and do not
// overlap. At a width of 101, a left half spans 0 to 51 and a right half 51 to 101. A rect that
// lies outside the screen comes out with a size of zero, which Draw skips.
PixelViewport ViewportInPixels(const ViewportRect& rect, int width, int height) {
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    int x0 = static_cast<int>(std::lround(clamp01(rect.x) * width));
    int y0 = static_cast<int>(std::lround(clamp01(rect.y) * height));
    int x1 = static_cast<int>(std::lround(clamp01(rect.x + rect.width) * width));
    int y1 = static_cast<int>(std::lround(clamp01(rect.y + rect.height) * height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_)
        glDeleteBuffers(1, &instanceBuffer_);
}

bool SceneRenderer::Init() {
    for (int textured = 0; textured < 2; ++textured) {
        for (int shadowed = 0; shadowed < 2; ++shadowed) {
            // The defines go in front of the shared source, giving four variants. The order of the
            // indices, textured and then shadowed, is the one LitFor and DrawLines use.
            std::string fragment = "#define RS_TEXTURED " + std::to_string(textured) +
                                   "\n#define RS_SHADOWED " + std::to_string(shadowed) + "\n" +
                                   shaders::kLitFragment;
            GlProgram& lit = lit_[textured][shadowed];
            if (!lit.Build("lit", shaders::kLitVertex, fragment))
                return false;
            lit.Use();
            // A sampler's unit stays with its program, so setting it once is enough. Unit 0 takes
            // the texture bound for each batch or line, and unit 1 the shadow map bound by
            // SetLighting.
            glUniform1i(lit.Uniform("uTexture"), 0);
            glUniform1i(lit.Uniform("uShadowMap"), 1);
        }
    }
    if (!outline_.Build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment) ||
        !shadow_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment)) {
        return false;
    }
    for (int i = 0; i < kPrimitiveTypeCount; ++i) {
        auto type = static_cast<PrimitiveType>(i);
        // Each type takes two neighbouring slots, full detail at the even index and coarse at the
        // odd one, so type 3 is at 6 and 7. MeshFor computes the same index.
        meshes_[i * 2].Upload(PrimitiveMesh(type, MeshDetail::Full));
        meshes_[i * 2 + 1].Upload(PrimitiveMesh(type, MeshDetail::Coarse));
    }
    glGenBuffers(1, &instanceBuffer_);

    shadowMaps_.Init(kShadowMapSize);
    if (!insetPainter_.Init())
        return false;

    return true;
}

const GlMesh& SceneRenderer::MeshFor(PrimitiveType type, MeshDetail detail) const {
    return meshes_[static_cast<int>(type) * 2 + (detail == MeshDetail::Coarse ? 1 : 0)];
}

// Rebuilds the list once per frame, before the shadow pass and the cameras. Detail and depth are
// only placeholders here, because DrawCamera sets them anew for the shapes in its view.
void SceneRenderer::Gather() {
    items_.clear();
    GraphicsWorld::Current().meshRenderers.ForEach([&](MeshRenderer& renderer) {
        if (!renderer.isVisible())
            return;
        Item item;
        item.renderer = &renderer;
        item.mesh = renderer.mesh;
        item.detail = MeshDetail::Full;
        item.depth = 0;
        const Material& material = renderer.drawnMaterial();
        item.texture = textures_.Get(material.texture);
        item.transparent = material.transparent;
        item.castShadows = renderer.castShadows && !material.transparent;
        item.unlit = material.unlit;
        // DrawShadowMap decides this afterwards. When it returns early for want of a sun or a main
        // camera, the value stays false and the unshadowed shader is used.
        item.receivesShadow = false;
        item.layer = renderer.gameObject().layer();
        Mat4 model = renderer.transform().localToWorldMatrix();
        // A scale such as (-1, 1, 1) turns the winding round and gives a negative determinant.
        // DrawBatches then switches glFrontFace, as culling would otherwise remove the visible
        // side.
        item.mirrored = glm::determinant(glm::mat3(model)) < 0;
        Vec3 half;
        renderer.WorldBounds(item.center, half);
        // The length of the half extents is the radius of a sphere round the whole box: halves of
        // 3, 4 and 0 give 5.
        item.radius = glm::length(half);
        FillRecord(item.record.data(), model, material);
        items_.push_back(item);
    });
}

// Adds the records in the order given and joins an item only to the batch just before it, so the
// caller's sort decides how many draw calls come out: shapes A, A, B, A make three batches.
// Keeping the order also lets see-through shapes stay sorted from far to near.
void SceneRenderer::AppendBatches(const std::vector<const Item*>& items,
                                  std::vector<Batch>& batches, Pass pass,
                                  std::optional<MeshDetail> detailForAll) {
    for (const Item* item : items) {
        const MeshDetail detail = detailForAll.value_or(item->detail);
        // Outside the lit pass this is false for all items, so shapes that differ only in
        // receiving shadows can still share a batch.
        const bool receivesShadow = pass == Pass::Lit && item->receivesShadow;
        Batch* last = batches.empty() ? nullptr : &batches.back();
        size_t index = records_.size() / kInstanceFloats;
        if (last && last->mesh == item->mesh && last->detail == detail &&
            last->texture == item->texture && last->mirrored == item->mirrored &&
            last->receivesShadow == receivesShadow && last->first + last->count == index) {
            ++last->count;
        } else {
            batches.push_back(
                {item->mesh, detail, item->texture, item->mirrored, receivesShadow, index, 1});
        }
        records_.insert(records_.end(), item->record.begin(), item->record.end());
    }
}

// Belongs after the last AppendBatches of a pass and before its first draw, because batches point
// into this buffer by record index.
void SceneRenderer::UploadRecords() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each time, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records_.size() * sizeof(float)),
                 records_.data(), GL_STREAM_DRAW);
}

// The texture returned for a null pointer stands for having none, so batches that carry it take
// the untextured variant.
const GlProgram& SceneRenderer::LitFor(const Batch& batch) {
    return lit_[batch.texture != textures_.Get(nullptr)][batch.receivesShadow];
}

void SceneRenderer::DrawBatches(const std::vector<Batch>& batches) {
    // Zero is not the name of any program, so the first batch is sure to select its own.
    GLuint program = 0;
    for (const Batch& batch : batches) {
        const GlProgram& lit = LitFor(batch);
        if (lit.id() != program) {
            lit.Use();
            program = lit.id();
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
        const GlMesh& mesh = MeshFor(batch.mesh, batch.detail);
        mesh.BindInstances(instanceBuffer_, batch.first);
        mesh.Draw(batch.count);
        ++stats_.drawCalls;
    }
    glFrontFace(GL_CCW);
}

// Builds an orthographic view along the sunlight, centred near a point 16 units ahead of the main
// camera, so that more of the map covers what the camera looks at than what is behind it.
Mat4 SceneRenderer::ShadowViewProjection(const Light& sun, const Camera& main) {
    Vec3 direction = glm::normalize(sun.direction());
    Vec3 focus = main.transform().position() + main.transform().forward() * (kShadowRadius * 0.5f);
    // lookAt breaks down when its up vector is parallel to the view, so a sun almost straight
    // overhead takes another axis.
    Vec3 up = std::abs(direction.y) > 0.99f ? kForward : kUp;
    // The eye sits at the origin, so this matrix depends on the sun's direction alone. The grid
    // the focus snaps to therefore stays put while the camera moves.
    Mat4 view = glm::lookAt(Vec3(0), direction, up);
    // A focus at x = 13.7 in light space snaps to 12, so the map covers -20 to 44 until the focus
    // passes 16 or drops below 12. Between steps the matrix stays the same, and the kept shadows
    // with it.
    Vec3 focusInLight =
        glm::floor(Vec3(view * Vec4(focus, 1)) / kShadowFocusStep) * kShadowFocusStep;
    // The view looks down its negative z axis, while ortho takes near and far as distances ahead,
    // hence the minus signs on z.
    Mat4 projection =
        glm::ortho(focusInLight.x - kShadowRadius, focusInLight.x + kShadowRadius,
                   focusInLight.y - kShadowRadius, focusInLight.y + kShadowRadius,
                   -focusInLight.z - kShadowDepth * 0.5f, -focusInLight.z + kShadowDepth * 0.5f);
    return projection * view;
}

// The square of map texels a caster's bounding sphere can touch, cut to the map. DrawMovingCasters
// collects these squares to tell the map which parts are about to be drawn.
TexelRect SceneRenderer::ShadowTexels(const Item& item) const {
    const Vec4 clip = shadowViewProjection_ * Vec4(item.center, 1);
    // The sun's view is orthographic: 2 * kShadowRadius across the whole map.
    const float texelsPerUnit = kShadowMapSize / (2 * kShadowRadius);
    // An orthographic projection leaves w at 1, so no division is needed before going from -1..1
    // to texels.
    const float x = (clip.x * 0.5f + 0.5f) * kShadowMapSize;
    const float y = (clip.y * 0.5f + 0.5f) * kShadowMapSize;
    // A texel more all round for where the rasteriser rounds.
    const float reach = item.radius * texelsPerUnit + 1;
    auto texel = [](float at) {
        return std::clamp(static_cast<int>(std::floor(at)), 0, kShadowMapSize);
    };
    // The far edges are one past the last texel: a centre at 100.5 with a reach of 9 gives 91 and
    // 110, which covers texels 91 to 109.
    return {texel(x - reach), texel(y - reach), texel(x + reach + 1), texel(y + reach + 1)};
}

// Sorts the casters in reach into still and moving ones. The still ones are drawn again only when
// their digest changes, the moving ones at once if their picture is out of date for this view, or
// else every few changed frames at the end of Draw.
void SceneRenderer::DrawShadowMap() {
    shadowsOn_ = false;
    Light* sun = Light::Sun();
    Camera* main = Camera::main();
    if (!sun || !sun->shadows || sun->intensity <= 0 || !main || !shadowMaps_.ready()) {
        // Forgetting the digest makes the kept shadows be drawn again once there is a sun and a
        // camera to draw them for.
        keptDigest_ = 0;
        return;
    }
    shadowViewProjection_ = ShadowViewProjection(*sun, *main);

    // The still casters' digest covers the sun's view too: a new view draws them again.
    uint64_t keptDigest = Digest(kDigestStart, &shadowViewProjection_, sizeof(Mat4));
    // Starts from the digest of the view alone, before any caster is added, so a new view changes
    // both digests.
    uint64_t frameDigest = keptDigest;
    Frustum frustum(shadowViewProjection_);
    std::vector<const Item*> still, moving;
    casterMotion_.BeginFrame();
    for (Item& item : items_) {
        // The lookups start a little off the surface, so the reach is as much wider.
        item.receivesShadow =
            !item.unlit && frustum.Touches(item.center, item.radius + kShadowNormalOffset);
        if (!item.castShadows)
            continue;
        const uint64_t pose = PoseDigest(item.mesh, item.record.data());
        // Asked before the reach test, so that casters outside the sun's view are also followed
        // from frame to frame.
        const bool isMoving = casterMotion_.Moving(item.renderer, pose);
        if (!frustum.Touches(item.center, item.radius))
            continue;
        (isMoving ? moving : still).push_back(&item);
        uint64_t& digest = isMoving ? frameDigest : keptDigest;
        // The renderer's address goes in along with the pose, so replacing one caster by another
        // in the same place still changes the digest.
        digest = Digest(digest, &item.renderer, sizeof item.renderer);
        digest = Digest(digest, &pose, sizeof pose);
    }
    casterMotion_.EndFrame();

    const bool keptChanged = keptDigest != keptDigest_;
    if (keptChanged) {
        shadowMaps_.BeginKept();
        DrawCasters(still);
        keptDigest_ = keptDigest;
    }
    if (moving.empty()) {
        // Zero marks a frame picture that holds nothing usable. It makes the next moving caster
        // count as fresh, and has the map sampled without that picture below.
        frameDigest_ = 0;
    } else {
        // The frame's picture holds nothing of this view yet after a new
        // view or a frame without moving casters; after that, it is drawn
        // again every few frames.
        const bool fresh = keptChanged || frameDigest_ == 0;
        if (fresh) {
            DrawMovingCasters(moving);
            frameDigest_ = frameDigest;
        } else if (frameDigest != frameDigest_ && ++movingFrame_ % kMovingShadowsEvery == 0) {
            // Only queued here: this frame goes on sampling the older moving shadows, and
            // DrawMovingShadowsForLater draws the new ones for the next. The counter beside it
            // advances only in frames where a moving caster has changed.
            laterMoving_ = std::move(moving);
            frameDigest_ = frameDigest;
        }
    }
    shadowMap_ = shadowMaps_.Sampled(frameDigest_ != 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowsOn_ = true;
}

void SceneRenderer::DrawMovingCasters(std::vector<const Item*>& moving) {
    TexelRects covered;
    for (const Item* item : moving)
        covered.Add(ShadowTexels(*item));
    shadowMaps_.BeginFrame(covered);
    DrawCasters(moving);
}

void SceneRenderer::DrawMovingShadowsForLater() {
    if (laterMoving_.empty())
        return;
    // Uses this frame's shadowViewProjection_ and pointers into items_, so it has to run before
    // the next Gather. DrawCasters forces coarse detail, so what the cameras have written into the
    // items meanwhile makes no difference.
    DrawMovingCasters(laterMoving_);
    laterMoving_.clear();
}

void SceneRenderer::DrawCasters(std::vector<const Item*>& casters) {
    ++stats_.shadowPasses;
    // Texture and shadow use play no part in a depth-only pass, so the mesh type alone is enough
    // to bring like shapes together.
    std::stable_sort(casters.begin(), casters.end(),
                     [](const Item* a, const Item* b) { return a->mesh < b->mesh; });
    records_.clear();
    std::vector<Batch> batches;
    // A shadow's outline hides the facets, and the map is drawn for every shape in reach.
    AppendBatches(casters, batches, Pass::Plain, MeshDetail::Coarse);
    UploadRecords();

    glDisable(GL_SCISSOR_TEST);
    // Only depth is wanted from this pass.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // One-sided planes and quads must cast too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the sun, more on steep slopes, so that a lit
    // surface does not fail the comparison against itself.
    glPolygonOffset(1.5f, 3.0f);
    shadow_.Use();
    glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE,
                       &shadowViewProjection_[0][0]);
    for (const Batch& batch : batches) {
        const GlMesh& mesh = MeshFor(batch.mesh, batch.detail);
        mesh.BindInstances(instanceBuffer_, batch.first);
        mesh.Draw(batch.count);
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::SetLighting(const Camera& camera, const Mat4& viewProjection) {
    // Clip space's -1..1 to the map's 0..1.
    const Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    const Mat4 shadowTexture = toTexture * shadowViewProjection_;
    Light* sun = Light::Sun();
    // Without a sun the direction is still a valid unit vector, and the black colour below keeps
    // it from adding light.
    Vec3 direction = sun ? glm::normalize(sun->direction()) : Vec3(0, -1, 0);
    Vec3 color(0);
    if (sun)
        color = Vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    const Color& ambient = RenderSettings::Current().ambientLight;
    Vec3 eye = camera.transform().position();
    // Uniforms belong to a program, so all four variants are filled in. DrawBatches and DrawLines
    // can then switch between them freely for the rest of this camera.
    for (auto& variants : lit_) {
        for (const GlProgram& lit : variants) {
            lit.Use();
            glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
            glUniformMatrix4fv(lit.Uniform("uShadowTexture"), 1, GL_FALSE, &shadowTexture[0][0]);
            glUniform2f(lit.Uniform("uShadowHalfTexel"), 0.5f / kShadowMapSize,
                        0.5f / kShadowMapSize);
            glUniform3f(lit.Uniform("uLightDirection"), direction.x, direction.y, direction.z);
            glUniform3f(lit.Uniform("uLightColor"), color.x, color.y, color.z);
            glUniform3f(lit.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
            glUniform3f(lit.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
            glUniform1f(lit.Uniform("uShadowStrength"), shadowsOn_ ? 0.65f : 0.0f);
            glUniform1f(lit.Uniform("uShadowNormalOffset"), kShadowNormalOffset);
        }
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // The draws that follow bind their textures on unit 0.
    glActiveTexture(GL_TEXTURE0);
}

// Turns each line into a band of triangles facing this camera, so it is built again for every
// camera. It relies on SetLighting having run for the same camera, and on culling being off, since
// the band's winding depends on the direction of the line.
void SceneRenderer::DrawLines(const Camera& camera, bool transparent) {
    Vec3 eye = camera.transform().position();
    Vec3 forward = camera.transform().forward();
    GraphicsWorld::Current().lineRenderers.ForEach([&](LineRenderer& line) {
        if (!line.isVisible() || line.material.transparent != transparent)
            return;
        if (!camera.DrawsLayer(line.gameObject().layer()))
            return;
        const std::vector<Vec3>& points = line.positions;
        float length = 0;
        for (size_t i = 1; i < points.size(); ++i)
            length += glm::distance(points[i], points[i - 1]);
        MeshData band;
        float along = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            if (i > 0)
                along += glm::distance(points[i], points[i - 1]);
            // How far along the line this point is, from 0 to 1, for blending the width. A line
            // whose points all coincide has no length and keeps its start width instead of
            // dividing by zero.
            const float share = length > 0 ? along / length : 0;
            const float width = line.startWidth + (line.endWidth - line.startWidth) * share;
            // Runs from the point before to the point after, so corners bend evenly. The first and
            // last points lack one neighbour and use themselves instead.
            Vec3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
            Vec3 toEye = camera.orthographic ? -forward : eye - points[i];
            Vec3 side = glm::cross(tangent, toEye);
            // The cross product vanishes when the line points straight at the eye or neighbouring
            // points coincide. The world's up is tried next, then a fixed axis, because
            // normalizing a zero vector gives no usable result.
            if (glm::dot(side, side) < 1e-12f)
                side = glm::cross(tangent, kUp);
            if (glm::dot(side, side) < 1e-12f)
                side = kRight;
            side = glm::normalize(side) * (width * 0.5f);
            Vec3 normal = glm::dot(toEye, toEye) > 0 ? glm::normalize(toEye) : kUp;
            band.vertices.push_back({points[i] - side, normal, {along, 0}});
            band.vertices.push_back({points[i] + side, normal, {along, 1}});
            if (i > 0) {
                // Each point adds two vertices, so point 1 has a base of 2 and makes the triangles
                // 0, 1, 3 and 0, 3, 2. A single point makes none.
                auto base = static_cast<uint32_t>(i * 2);
                band.indices.insert(band.indices.end(),
                                    {base - 2, base - 1, base + 1, base - 2, base + 1, base});
            }
        }
        lineMesh_.Upload(band, GL_STREAM_DRAW);
        lineMesh_.Bind();
        std::array<float, kInstanceFloats> record;
        // The positions are already in world space, so the model matrix is the identity.
        FillRecord(record.data(), Mat4(1), line.material);
        UseConstantInstance(record.data());
        const GLuint texture = textures_.Get(line.material.texture);
        lit_[texture != textures_.Get(nullptr)][!line.material.unlit].Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        lineMesh_.Draw(1);
        ++stats_.drawCalls;
    });
}

// Expects the outline batches to be in the instance buffer already, and leaves depth test, culling
// and depth writes switched on.
void SceneRenderer::DrawOutlines(const std::vector<OutlineGroup>& groups,
                                 const Mat4& viewProjection, int viewportWidth,
                                 int viewportHeight) {
    if (groups.empty())
        return;
    outline_.Use();
    glUniformMatrix4fv(outline_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform2f(outline_.Uniform("uViewportSize"), static_cast<float>(std::max(viewportWidth, 1)),
                static_cast<float>(std::max(viewportHeight, 1)));
    GLint width = outline_.Uniform("uWidth");
    GLint color = outline_.Uniform("uColor");
    auto drawShapes = [&](const OutlineGroup& group) {
        for (const Batch& batch : group.batches) {
            const GlMesh& mesh = MeshFor(batch.mesh, batch.detail);
            mesh.BindInstances(instanceBuffer_, batch.first);
            mesh.Draw(batch.count);
            ++stats_.drawCalls;
        }
    };
    // The band shows whole even where the shape meets the floor or a wall.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    for (const OutlineGroup& group : groups) {
        // First the silhouette into the stencil, then the pushed-out shape
        // everywhere but there: what is left is the band around it.
        glClear(GL_STENCIL_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glUniform1f(width, 0);
        // With a width of 0 the shape is drawn at its own size and writes 1 into the stencil
        // wherever it covers a pixel.
        drawShapes(group);

        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glUniform1f(width, group.width);
        glUniform4f(color, group.color.r, group.color.g, group.color.b, group.color.a);
        glEnable(GL_BLEND);
        drawShapes(group);
        glDisable(GL_BLEND);
    }
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws one view into whichever framebuffer is bound, the screen or a corner picture. All the
// records, outlines included, are collected and uploaded before anything is drawn; then come solid
// shapes and lines, outlines, see-through shapes and lines, and the caller's own drawing.
void SceneRenderer::DrawCamera(const Camera& camera, const PixelViewport& viewport,
                               const AfterCamera& afterCamera) {
    ++stats_.cameras;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    // glClear obeys the depth mask and the scissor: depth writes must be on for the depth to
    // clear, and the scissor keeps the clear inside this view.
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClear::SolidColor) {
        const Color& c = camera.clearColor;
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    Mat4 viewProjection = camera.viewProjectionMatrix();
    Frustum frustum(viewProjection);
    Vec3 eye = camera.transform().position();
    Vec3 forward = camera.transform().forward();
    std::vector<const Item*> solid;
    std::vector<std::pair<float, const Item*>> seeThrough;
    // Pixels on screen per world unit of size, one unit in front of the camera.
    float pixelsPerUnit =
        camera.orthographic
            ? viewport.height * 0.5f / std::max(camera.orthographicSize, 1e-3f)
            : viewport.height * 0.5f /
                  std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    for (Item& item : items_) {
        if (!camera.DrawsLayer(item.layer) || !frustum.Touches(item.center, item.radius))
            continue;
        float depth = glm::dot(item.center - eye, forward);
        item.depth = depth;
        // A camera inside the sphere, or with its centre behind it, gets a huge size and so full
        // detail. This also keeps the division away from zero and negative depths.
        float onScreen = camera.orthographic   ? item.radius * pixelsPerUnit
                         : depth > item.radius ? item.radius * pixelsPerUnit / depth
                                               : 1e9f;
        item.detail = onScreen < kCoarseBelowPixels ? MeshDetail::Coarse : MeshDetail::Full;
        if (item.transparent) {
            seeThrough.emplace_back(depth, &item);
        } else {
            solid.push_back(&item);
        }
    }
    stats_.objects += static_cast<int>(solid.size() + seeThrough.size());
    // The keys before depth are the ones AppendBatches compares, so equal shapes end up side by
    // side and share a draw call.
    std::stable_sort(solid.begin(), solid.end(), [](const Item* a, const Item* b) {
        if (a->mesh != b->mesh)
            return a->mesh < b->mesh;
        if (a->detail != b->detail)
            return a->detail < b->detail;
        if (a->texture != b->texture)
            return a->texture < b->texture;
        if (a->receivesShadow != b->receivesShadow)
            return a->receivesShadow < b->receivesShadow;
        if (a->mirrored != b->mirrored)
            return a->mirrored < b->mirrored;
        // Near first, so the depth test skips the hidden parts of far shapes.
        return a->depth < b->depth;
    });
    // Blending needs what lies behind to be drawn first, so depth alone decides, even where that
    // splits batches.
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const Item*> farFirst;
    for (const auto& [distance, item] : seeThrough)
        farFirst.push_back(item);

    records_.clear();
    std::vector<Batch> solidBatches, seeThroughBatches;
    AppendBatches(solid, solidBatches, Pass::Lit);
    AppendBatches(farFirst, seeThroughBatches, Pass::Lit);
    std::vector<OutlineGroup> outlines;
    GraphicsWorld::Current().outlines.ForEach([&](Outline& outline) {
        if (!outline.isShowing())
            return;
        std::vector<const Item*> shapes;
        for (MeshRenderer* renderer :
             outline.gameObject().GetComponentsInChildren<MeshRenderer>()) {
            if (!renderer->isVisible() || !camera.DrawsLayer(renderer->gameObject().layer()))
                continue;
            // Taken from all gathered items and not just those in view, so an outline's shapes
            // skip the frustum test.
            auto found = std::find_if(items_.begin(), items_.end(),
                                      [&](const Item& item) { return item.renderer == renderer; });
            if (found != items_.end())
                shapes.push_back(&*found);
        }
        if (shapes.empty())
            return;
        OutlineGroup group{outline.color, outline.width, {}};
        AppendBatches(shapes, group.batches, Pass::Plain);
        outlines.push_back(std::move(group));
    });
    UploadRecords();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    SetLighting(camera, viewProjection);
    DrawBatches(solidBatches);
    glDisable(GL_CULL_FACE);
    DrawLines(camera, false);
    glEnable(GL_CULL_FACE);

    DrawOutlines(outlines, viewProjection, viewport.width, viewport.height);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through shapes are still tested against the solid ones but write no depth, so they do
    // not hide one another.
    glDepthMask(GL_FALSE);
    // The record buffer was bound again by the outline pass; batches rebind it.
    DrawBatches(seeThroughBatches);
    glDisable(GL_CULL_FACE);
    DrawLines(camera, true);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (afterCamera)
        afterCamera(camera, viewProjection);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::Draw(int framebufferWidth, int framebufferHeight,
                         const AfterCamera& afterCamera) {
    stats_ = {};
    textures_.Sweep();
    // Clearing obeys the scissor and the write masks, so state left over from earlier drawing must
    // not limit it.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);

    std::vector<Camera*> cameras = Camera::allCameras();
    if (!cameras.empty()) {
        Gather();
        DrawShadowMap();
    }
    const Camera* main = Camera::main();
    // Done before the views below take pointers to insets. Those pointers stay good while the map
    // grows, because each inset is held by its own unique_ptr.
    std::erase_if(insets_, [&](const auto& inset) {
        return std::find(cameras.begin(), cameras.end(), inset.first) == cameras.end();
    });
    struct View {
        const Camera* camera;
        PixelViewport viewport;
        InsetView* inset;  // for a corner view
    };
    std::vector<View> views;
    for (const Camera* camera : cameras) {
        PixelViewport viewport =
            ViewportInPixels(camera->rect, framebufferWidth, framebufferHeight);
        if (viewport.width <= 0 || viewport.height <= 0)
            continue;
        const bool corner =
            viewport.width < framebufferWidth || viewport.height < framebufferHeight;
        InsetView* inset = nullptr;
        // A camera that keeps the colours beneath it cannot be drawn into a separate picture, so
        // only those that clear to a solid colour qualify. The main camera is always drawn
        // straight to the screen.
        if (camera != main && camera->clearFlags == CameraClear::SolidColor && corner) {
            std::unique_ptr<InsetView>& made = insets_[camera];
            if (!made)
                made = std::make_unique<InsetView>();
            inset = made.get();
            // Puts forward what was drawn at the end of an earlier frame, before that picture is
            // drawn into again.
            inset->ShowDrawn();
            // A new corner view, or one whose size changed, has nothing to show yet: drawn at once.
            if (!inset->Shows(viewport.width, viewport.height) &&
                inset->Begin(viewport.width, viewport.height)) {
                DrawInset(*inset, *camera, viewport, afterCamera);
                inset->ShowDrawn();
            }
        }
        views.push_back({camera, viewport, inset});
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const View& view : views) {
        if (view.inset) {
            // Pasted in its camera's turn, so views that overlap keep the same order as if all
            // were drawn directly.
            view.inset->CopyTo(insetPainter_, view.viewport.x, view.viewport.y);
        } else {
            DrawCamera(*view.camera, view.viewport, afterCamera);
        }
    }
    // A software GL rasterises the screen drawn so far from here on, while
    // the pictures for the frames after (the corner views, the moving
    // casters' shadows) and the interface are handed to it.
    glFlush();
    for (const View& view : views) {
        // Counts the frame for the corner view and draws it when it is due. The result waits for
        // ShowDrawn in the next frame.
        if (view.inset && view.inset->Begin(view.viewport.width, view.viewport.height))
            DrawInset(*view.inset, *view.camera, view.viewport, afterCamera);
    }
    DrawMovingShadowsForLater();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
}

void SceneRenderer::DrawInset(InsetView& inset, const Camera& camera, const PixelViewport& viewport,
                              const AfterCamera& afterCamera) {
    // The picture is exactly as large as the view, so drawing starts at its own corner and not at
    // the view's place on screen. Begin must have returned true, since it binds the framebuffer.
    DrawCamera(camera, {0, 0, viewport.width, viewport.height}, afterCamera);
    inset.End();
}

}  // namespace rs
