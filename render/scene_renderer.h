#pragma once
// The 3D pass: every camera of the current engine, lowest depth first, each
// into its own rectangle of the framebuffer. Solid surfaces are drawn in
// batches of one shape and one picture (instanced), then the guidance lines,
// then the outline highlights, then the see-through surfaces farthest first.
// The sun casts one shadow map around the main camera when it asks for
// shadows.

#include <epoxy/gl.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/color.h"
#include "platform/graphics/primitive_mesh.h"
#include "render/gl_mesh.h"
#include "render/gl_program.h"
#include "render/gl_texture_cache.h"

namespace rs {

class Camera;
class MeshRenderer;

struct RenderStats {
    int cameras = 0;
    int objects = 0;    // mesh renderers drawn, summed over cameras
    int drawCalls = 0;  // including the shadow map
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
        size_t first;
        int count;
    };
    struct OutlineGroup {
        Color color;
        float width;
        std::vector<Batch> batches;
    };

    void Gather();
    void DrawShadowMap();
    void DrawCamera(const Camera& camera, int framebufferWidth, int framebufferHeight,
                    const AfterCamera& afterCamera);
    // Appends the records of `items` in order and groups runs of one shape and picture.
    void AppendBatches(const std::vector<const Item*>& items, std::vector<Batch>& batches);
    void DrawBatches(const std::vector<Batch>& batches);
    void DrawLines(const Camera& camera, bool transparent);
    void DrawOutlines(const std::vector<OutlineGroup>& groups, const Mat4& viewProjection,
                      int viewportWidth, int viewportHeight);
    void UploadRecords();
    void SetLighting(const Camera& camera, const Mat4& viewProjection);

    GlProgram lit_;
    GlProgram outline_;
    GlProgram shadow_;
    const GlMesh& MeshFor(PrimitiveType type, MeshDetail detail) const;

    std::array<GlMesh, kPrimitiveTypeCount * 2> meshes_;
    GlMesh lineMesh_;
    GlTextureCache textures_;
    GLuint instanceBuffer_ = 0;
    GLuint shadowFramebuffer_ = 0;
    GLuint shadowMap_ = 0;
    bool shadowsOn_ = false;
    Mat4 shadowViewProjection_{1};

    std::vector<Item> items_;
    std::vector<float> records_;
    RenderStats stats_;
};

}  // namespace rs
