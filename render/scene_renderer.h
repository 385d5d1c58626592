#pragma once
// The 3D pass: every camera of the current engine, lowest depth first, each
// into its own rectangle of the framebuffer. Solid surfaces are drawn in
// batches of one shape and one picture (instanced), then the guidance lines,
// then the outline highlights, then the see-through surfaces farthest first.
// The sun casts one shadow map around the main camera when it asks for
// shadows; what stands still is kept from frame to frame, and only what moves
// is drawn again, at the end of every second frame for the ones after it
// (see shadow_maps.h and caster_motion.h). The corner views (the minimap) are
// drawn every few frames, also at the end, for the frames after: a software
// GL rasterises the screen's picture while those are handed to it.

#include <epoxy/gl.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/color.h"
#include "platform/graphics/primitive_mesh.h"
#include "render/caster_motion.h"
#include "render/gl_mesh.h"
#include "render/gl_program.h"
#include "render/gl_texture_cache.h"
#include "render/inset_view.h"
#include "render/shadow_maps.h"

namespace rs {

class Camera;
class Light;
class MeshRenderer;

struct RenderStats {
    int cameras = 0;
    int objects = 0;       // mesh renderers drawn, summed over cameras
    int drawCalls = 0;     // including the shadow map
    int shadowPasses = 0;  // the kept shadows and the moving casters' drawn this frame
};

// A rectangle of the framebuffer in pixels from its bottom left.
struct PixelViewport {
    int x, y, width, height;
};

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and uploads the shapes; false (with a logged reason) on failure.
    bool Init();
    // Called after each camera's pass, with its viewport, scissor and depth
    // still set: panels placed in the world (gauges over cars) draw there.
    using AfterCamera = std::function<void(const Camera& camera, const Mat4& viewProjection)>;

    // Draws the current engine's cameras into the default framebuffer of this size.
    void Draw(int framebufferWidth, int framebufferHeight, const AfterCamera& afterCamera = {});
    const RenderStats& stats() const { return stats_; }

    static constexpr int kShadowMapSize = 1024;
    // Walking people and driving cars have their shadows drawn again every
    // this many frames, after the frame's cameras, for the frames after.
    static constexpr int kMovingShadowsEvery = 2;
    // Round shapes smaller than this radius on screen, in pixels, use their coarse mesh.
    static constexpr float kCoarseBelowPixels = 28;

  private:
    struct Item {
        const MeshRenderer* renderer;
        PrimitiveType mesh;
        MeshDetail detail;  // chosen per camera by the size on screen
        float depth;        // in front of the camera being drawn
        GLuint texture;
        bool transparent;
        bool mirrored;  // a negative scale turns the winding around
        bool castShadows;
        bool unlit;
        // Within the sun's shadow map, so its pixels look the map up.
        bool receivesShadow;
        int layer;
        Vec3 center;
        float radius;
        std::array<float, kInstanceFloats> record;
    };
    struct Batch {
        PrimitiveType mesh;
        MeshDetail detail;
        GLuint texture;
        bool mirrored;
        bool receivesShadow;  // for the lit pass; false in the others
        size_t first;
        int count;
    };
    struct OutlineGroup {
        Color color;
        float width;
        std::vector<Batch> batches;
    };

    void Gather();
    static Mat4 ShadowViewProjection(const Light& sun, const Camera& main);
    void DrawShadowMap();
    // Draws the moving casters over the kept shadows into the frame's map.
    void DrawMovingCasters(std::vector<const Item*>& moving);
    // Draws the moving casters set aside by DrawShadowMap, for the frames that follow.
    void DrawMovingShadowsForLater();
    // Draws a corner view into its picture, bound by InsetView::Begin.
    void DrawInset(InsetView& inset, const Camera& camera, const PixelViewport& viewport,
                   const AfterCamera& afterCamera);
    // The texels of the sun's map that `item` can cover, with this frame's sun view.
    TexelRect ShadowTexels(const Item& item) const;
    // Draws the casters' depths into the bound shadow map, with the sun's view.
    void DrawCasters(std::vector<const Item*>& casters);
    void DrawCamera(const Camera& camera, const PixelViewport& viewport,
                    const AfterCamera& afterCamera);
    // Appends the records of `items` in order and groups runs of one shape and
    // picture, each drawn at its own detail or at `detailForAll`; for the lit
    // pass, runs are also split where the shadow lookups start or stop.
    enum class Pass { Lit, Plain };
    void AppendBatches(const std::vector<const Item*>& items, std::vector<Batch>& batches,
                       Pass pass, std::optional<MeshDetail> detailForAll = std::nullopt);
    void DrawBatches(const std::vector<Batch>& batches);
    void DrawLines(const Camera& camera, bool transparent);
    void DrawOutlines(const std::vector<OutlineGroup>& groups, const Mat4& viewProjection,
                      int viewportWidth, int viewportHeight);
    void UploadRecords();
    void SetLighting(const Camera& camera, const Mat4& viewProjection);

    // The lit pass's variants: [with a picture][with the shadow lookups].
    // Pixels without either skip that work: a software GL runs both sides
    // of a branch in a shader, so only a program without it saves it.
    GlProgram lit_[2][2];
    const GlProgram& LitFor(const Batch& batch);
    GlProgram outline_;
    GlProgram shadow_;
    const GlMesh& MeshFor(PrimitiveType type, MeshDetail detail) const;

    std::array<GlMesh, kPrimitiveTypeCount * 2> meshes_;
    GlMesh lineMesh_;
    GlTextureCache textures_;
    GLuint instanceBuffer_ = 0;
    ShadowMaps shadowMaps_;
    CasterMotion casterMotion_;
    uint64_t keptDigest_ = 0;               // of the sun's view and the still casters last drawn
    uint64_t frameDigest_ = 0;              // of the moving casters last drawn over them; 0: none
    std::vector<const Item*> laterMoving_;  // drawn after this frame's cameras
    int movingFrame_ = 0;
    GLuint shadowMap_ = 0;  // the one the lit pass samples this frame
    bool shadowsOn_ = false;
    Mat4 shadowViewProjection_{1};

    // The corner views (the minimap), each drawn every few frames.
    InsetPainter insetPainter_;
    std::unordered_map<const Camera*, std::unique_ptr<InsetView>> insets_;
    std::vector<Item> items_;
    std::vector<float> records_;
    RenderStats stats_;
};

}  // namespace rs
